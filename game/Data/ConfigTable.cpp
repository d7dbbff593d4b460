#include "Data/ConfigTable.h"

#include <iostream>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"

engine::Json ConfigTableBase::LoadRows(std::string_view resource) {
    const auto text = engine::Assets::LoadText(resource);
    if (!text) {
        std::cerr << "Config table " << resource << " not found under " << engine::Assets::Root().string() << '\n';
        return engine::Json::object();
    }
    auto json = engine::ParseJson(*text);
    if (!json || !json->is_object()) {
        std::cerr << "Config table " << resource << " does not hold a JSON object\n";
        return engine::Json::object();
    }
    return std::move(*json);
}

void ConfigTableBase::ReportDataFault(const std::string& message) const {
    if (reported_.insert(message).second) std::cerr << message << '\n';
}
