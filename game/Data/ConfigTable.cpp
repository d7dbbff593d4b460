#include "Data/ConfigTable.h"

#include <iostream>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"

bool ConfigTableBase::ReadRows(std::string_view resource, engine::JsonRows& rows) {
    const auto text = engine::Assets::LoadText(resource);
    if (!text) {
        std::cerr << "Config table " << resource << " not found under " << engine::Assets::Root().string() << '\n';
        return false;
    }
    if (!engine::ParseJsonRows(*text, rows)) {
        std::cerr << "Config table " << resource << " does not hold a JSON object\n";
        return false;
    }
    return true;
}

void ConfigTableBase::ReportDataFault(const std::string& message) const {
    if (reported_.insert(message).second) std::cerr << message << '\n';
}
