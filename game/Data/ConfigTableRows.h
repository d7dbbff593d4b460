// How a configuration table reads its rows: included by each table's source file, which
// instantiates its ConfigTable there (Data/ConfigTable.h).
#pragma once

#include <string>
#include <utility>

#include "Data/ConfigTable.h"
#include "engine/json/Json.h"

template <class Table, class Row>
ConfigTable<Table, Row>::ConfigTable() {
    const bool whole = ReadRows(Table::resource, [this](std::string& key, const engine::Json& value) {
        Row row{};
        engine::ReadValue(value, row);
        // A key given twice keeps its first place and its last row, as a parsed object would.
        const auto [place, added] = index_.try_emplace(std::move(key), rows_.size());
        if (added) {
            rows_.push_back(std::move(row));
        } else {
            rows_[place->second] = std::move(row);
        }
    });
    if (!whole) {
        rows_.clear();
        index_.clear();
    }
}
