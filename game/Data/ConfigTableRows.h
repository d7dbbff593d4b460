// How a configuration table reads its rows: included by each table's source file, which
// instantiates its ConfigTable there (Data/ConfigTable.h).
#pragma once

#include <string>
#include <utility>

#include "Data/ConfigTable.h"
#include "engine/json/Json.h"

template <class Table, class Row>
ConfigTable<Table, Row>::ConfigTable() {
    engine::ForEachMember(LoadRows(Table::resource), [this](const std::string& key, const engine::Json& value) {
        Row row{};
        engine::ReadValue(value, row);
        index_.emplace(key, rows_.size());
        rows_.push_back(std::move(row));
    });
}
