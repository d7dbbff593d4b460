// The shape every configuration table shares: rows read once from a JSON text resource, kept in
// the order they stand there (scans meet them in that order) and found by their key text.
//
// A table class derives from ConfigTable<Table, Row>, names its resource in a public
// `static constexpr std::string_view resource`, and adds its own lookups over rows(). The
// resource holds one JSON object whose members are the rows: the member name is the key, the
// member value the row's fields by name; a field a row lacks keeps its default. Tables are
// read-only and live until the process ends: nothing reloads them except the test hook.
//
// With a folder given to engine::CookedJson, the rows read from a resource are kept there in their
// binary form beside the text they came from, and a later build whose resource holds exactly that
// text reads them from there instead of parsing it.
//
// Each table's header declares its base `extern template` and its .cpp instantiates it with
// Data/ConfigTableRows.h, so the parsing code of a table is compiled once rather than in every
// file that reads the table, and the JSON library stays out of those files.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json/Fields.h"

namespace engine {
class JsonRows;
}

// What does not depend on the row type.
class ConfigTableBase {
public:
    // Why a table has no rows although its resource should give some.
    enum class Fault { kNone, kMissing, kNotAnObject };

    ConfigTableBase(const ConfigTableBase&) = delete;
    ConfigTableBase& operator=(const ConfigTableBase&) = delete;

    Fault fault() const { return fault_; }

protected:
    ConfigTableBase() = default;
    ~ConfigTableBase() = default;

    // The resource's text; nothing, with the fault set and reported on standard error, when it
    // is missing.
    std::optional<std::string> ReadResource(std::string_view resource);
    // Hands the rows of the text's object to `rows`, in document order, field by field. False,
    // with the fault set and reported, when it does not hold a JSON object; rows handed over
    // before a fault further on are then to be dropped.
    bool ParseRows(std::string_view resource, std::string_view text, engine::JsonRows& rows);

    // Writes a fault in the data (a row or an item a lookup needs and the table lacks) to standard
    // error, the first time only, so a lookup asked every frame does not flood the log.
    void ReportDataFault(const std::string& message) const;

private:
    Fault fault_ = Fault::kNone;
    mutable std::set<std::string> reported_;
};

template <class Table, class Row>
class ConfigTable : public ConfigTableBase {
public:
    // The table, built from its resource on the first call.
    static Table& Instance() {
        if (!instance_) instance_ = std::make_unique<Table>();
        return *instance_;
    }

    // For tests only: forgets the built table so that the next Instance() reads the resource again
    // (from wherever the assets root points then). Rows obtained before are gone with it.
    static void ResetForTests() { instance_.reset(); }

    // The row whose key is the decimal text of id, nullptr when there is none. Tables that find
    // their rows by other fields declare their own GetData, which hides this one.
    const Row* GetData(int id) const {
        const auto found = index_.find(std::to_string(id));
        return found != index_.end() ? &rows_[found->second] : nullptr;
    }

    int RowCount() const { return static_cast<int>(rows_.size()); }

    // For a row the data must hold: the row, or nullptr with the fault reported once.
    const Row* GetRequiredData(int id, std::string_view lookup) const {
        const Row* row = GetData(id);
        if (!row) {
            ReportDataFault(std::string(Table::resource) + ": " + std::string(lookup) + " needs row " +
                            std::to_string(id) + ", which the table lacks");
        }
        return row;
    }

protected:
    ConfigTable();  // Data/ConfigTableRows.h

    // In resource order.
    const std::vector<Row>& rows() const { return rows_; }

    template <class Predicate>
    const Row* FindFirst(Predicate&& matches) const {
        for (const Row& row : rows_) {
            if (matches(row)) return &row;
        }
        return nullptr;
    }

private:
    // Rows from the binary form kept for the resource's text; false, with nothing taken, when
    // there is none.
    bool ReadCooked(std::string_view text);

    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t> index_;  // key text -> place in rows_

    static inline std::unique_ptr<Table> instance_;
};
