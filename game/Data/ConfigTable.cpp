/*
 * Loads a table's resource text and parses it into rows, leaving in fault_ which of the two steps
 * failed, so a caller can tell a missing file from a damaged one.
 */
#include "Data/ConfigTable.h"

#include <iostream>

#include "engine/assets/Assets.h"
#include "engine/json/Json.h"

std::optional<std::string> ConfigTableBase::ReadResource(std::string_view resource) {
    auto text = engine::Assets::LoadText(resource);
    if (!text) {
        fault_ = Fault::kMissing;
        std::cerr << "Config table " << resource << " not found under " << engine::Assets::Root().string() << '\n';
    }
    return text;
}

bool ConfigTableBase::ParseRows(std::string_view resource, std::string_view text, engine::JsonRows& rows) {
    if (engine::ParseJsonRows(text, rows)) return true;
    fault_ = Fault::kNotAnObject;
    std::cerr << "Config table " << resource << " does not hold a JSON object\n";
    return false;
}

void ConfigTableBase::ReportDataFault(const std::string& message) const {
    // insert() tells whether the message is new, so an equal text is written once per table.
    if (reported_.insert(message).second) std::cerr << message << '\n';
}
