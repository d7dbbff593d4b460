// How a configuration table reads its rows: included by each table's source file, which
// instantiates its ConfigTable there (Data/ConfigTable.h).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Data/ConfigTable.h"
#include "engine/json/CookedJson.h"
#include "engine/json/Json.h"
#include "engine/json/RecordBytes.h"

namespace config_table_detail {

// Reads each row straight into its record, field by field, as ReadValue would read the row's
// object: a field read from a value of another type keeps its default, a name given twice is read
// from its last value, names the record lacks are skipped, and a row that is not an object is a
// default row.
template <class Row>
class RowReader final : public engine::JsonRows {
public:
    explicit RowReader(std::function<void(std::string&, Row&&)> add) : add_(std::move(add)) {}

    void BeginRow(std::string& key) override {
        key_ = std::move(key);
        row_ = Row{};
        read_.assign(Names().size(), false);
    }

    void Field(std::string& name, engine::Json& value) override {
        const auto found = Names().find(name);
        if (found == Names().end()) return;
        const std::size_t place = found->second;
        const bool again = read_[place];
        read_[place] = true;
        std::size_t at = 0;
        IsleforgeVisitFields(row_, [&](const char*, auto& field) {
            if (at++ != place) return;
            // A failed read leaves the field as it is: a name read twice starts from the default again.
            if (again) field = FieldAt<std::remove_cvref_t<decltype(field)>>(place);
            engine::ReadValue(value, field);
        });
    }

    void EndRow() override { add_(key_, std::move(row_)); }

    void WholeRow(std::string& key, engine::Json& value) override {
        Row row{};
        engine::ReadValue(value, row);
        add_(key, std::move(row));
    }

private:
    // Field name -> its place in declaration order.
    static const std::unordered_map<std::string_view, std::size_t>& Names() {
        static const auto names = [] {
            std::unordered_map<std::string_view, std::size_t> byName;
            Row row{};
            IsleforgeVisitFields(row, [&byName](const char* name, auto&) { byName.emplace(name, byName.size()); });
            return byName;
        }();
        return names;
    }

    template <class Field>
    static Field FieldAt(std::size_t place) {
        static const Row defaults{};
        const Field* found = nullptr;
        std::size_t at = 0;
        IsleforgeVisitFields(defaults, [&](const char*, const auto& field) {
            if constexpr (std::same_as<std::remove_cvref_t<decltype(field)>, Field>)
                if (at == place) found = &field;
            ++at;
        });
        return *found;
    }

    std::function<void(std::string&, Row&&)> add_;
    std::string key_;
    Row row_{};
    std::vector<bool> read_;
};

// The rows' binary form: their count, then each row's key and fields in resource order.
template <class Row>
struct CookedRows {
    // The record's fields, and the version of how rows are read from JSON: raise it when that
    // reading changes (RowReader, engine::ReadValue), or rows kept by the old one would still be read.
    static const std::string& Shape() {
        static const std::string shape = "config table rows 1: " + engine::RecordShape<Row>();
        return shape;
    }

    // keys[i] is the key of rows[i].
    static std::string Write(const std::vector<std::string_view>& keys, const std::vector<Row>& rows) {
        std::string cooked;
        engine::ByteWriter out(cooked);
        out.Value(static_cast<std::uint64_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            out.Text(keys[i]);
            engine::WriteRecordBytes(out, rows[i]);
        }
        return cooked;
    }

    // False, with rows and index partly filled, when the bytes are not such a form whole.
    static bool Read(std::string_view cooked, std::vector<Row>& rows,
                     std::unordered_map<std::string, std::size_t>& index) {
        engine::ByteReader in(cooked);
        std::uint64_t count = 0;
        if (!in.Value(count) || count > in.rest().size()) return false;
        rows.resize(static_cast<std::size_t>(count));
        index.reserve(rows.size());
        std::string key;
        for (std::size_t place = 0; place < rows.size(); ++place) {
            if (!in.Text(key) || !engine::ReadRecordBytes(in, rows[place])) return false;
            if (!index.try_emplace(std::move(key), place).second) return false;
        }
        return in.atEnd();
    }
};

}  // namespace config_table_detail

template <class Table, class Row>
ConfigTable<Table, Row>::ConfigTable() {
    const auto text = ReadResource(Table::resource);
    if (!text || ReadCooked(*text)) return;
    config_table_detail::RowReader<Row> reader([this](std::string& key, Row&& row) {
        // A key given twice keeps its first place and its last row, as a parsed object would.
        const auto [place, added] = index_.try_emplace(std::move(key), rows_.size());
        if (added) {
            rows_.push_back(std::move(row));
        } else {
            rows_[place->second] = std::move(row);
        }
    });
    if (!ParseRows(Table::resource, *text, reader)) {
        rows_.clear();
        index_.clear();
        return;
    }
    if (engine::CookedJson::Folder().empty()) return;
    std::vector<std::string_view> keys(rows_.size());
    for (const auto& [key, place] : index_) keys[place] = key;
    using Cooked = config_table_detail::CookedRows<Row>;
    engine::CookedJson::Store(Table::resource, *text, Cooked::Shape(), Cooked::Write(keys, rows_));
}

template <class Table, class Row>
bool ConfigTable<Table, Row>::ReadCooked(std::string_view text) {
    using Cooked = config_table_detail::CookedRows<Row>;
    const auto cooked = engine::CookedJson::Load(Table::resource, text, Cooked::Shape());
    if (cooked && Cooked::Read(*cooked, rows_, index_)) return true;
    rows_.clear();
    index_.clear();
    return false;
}
