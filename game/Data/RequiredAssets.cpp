/*
 * Checks the data files the game needs and gathers a line for each problem. The configuration
 * tables are checked by building their single instances and reading the fault each constructor
 * left; the translations and the island layout are loaded as text and parsed. A failure does not
 * end the pass, so one run names the bad files together. The parsed translations are installed for
 * the game, while the layout is only scanned and its text dropped.
 */
#include "Data/RequiredAssets.h"

#include <optional>
#include <string_view>

#include "Data/CfgBattle.h"
#include "Data/CfgChallenge.h"
#include "Data/CfgChapter.h"
#include "Data/CfgCloth.h"
#include "Data/CfgClothAttr.h"
#include "Data/CfgClothLevel.h"
#include "Data/CfgDaily.h"
#include "Data/CfgDialog.h"
#include "Data/CfgEmpire.h"
#include "Data/CfgEngine.h"
#include "Data/CfgEngineAttr.h"
#include "Data/CfgEngineLevel.h"
#include "Data/CfgHero.h"
#include "Data/CfgHome.h"
#include "Data/CfgLevel.h"
#include "Data/CfgMachine.h"
#include "Data/CfgMonster.h"
#include "Data/CfgOrder.h"
#include "Data/CfgPartner.h"
#include "Data/CfgReward.h"
#include "Data/CfgSmith.h"
#include "Data/CfgStar.h"
#include "Data/CfgTag.h"
#include "Data/CfgTask.h"
#include "Data/CfgTech.h"
#include "Data/CfgWeapon.h"
#include "Data/CfgWeaponLevel.h"
#include "engine/assets/Assets.h"
#include "engine/i18n/Localization.h"
#include "engine/json/Json.h"

namespace {

// Every configuration table: each is built by the check and then serves the game's lookups.
template <class... Table>
struct TableList {
    // The fold over the comma operator builds the tables from left to right, so problem lines
    // follow the order of the list.
    static void Check(std::vector<std::string>& problems) { (CheckTable<Table>(problems), ...); }

    template <class T>
    static void CheckTable(std::vector<std::string>& problems) {
        const std::string name(T::resource);
        // Instance() builds the table on its first call, so the fault is already settled when it
        // is read. A table without rows is no fault in itself.
        switch (T::Instance().fault()) {
            case ConfigTableBase::Fault::kNone:
                break;
            case ConfigTableBase::Fault::kMissing:
                problems.push_back(name + " is missing or not a readable file");
                break;
            case ConfigTableBase::Fault::kNotAnObject:
                problems.push_back(name + " does not parse");
                break;
        }
    }
};

using Tables = TableList<CfgBattle, CfgChallenge, CfgChapter, CfgCloth, CfgClothAttr, CfgClothLevel, CfgDaily,
                         CfgDialog, CfgEmpire, CfgEngine, CfgEngineAttr, CfgEngineLevel, CfgHero, CfgHome, CfgLevel,
                         CfgMachine, CfgMonster, CfgOrder, CfgPartner, CfgReward, CfgSmith, CfgStar, CfgTag, CfgTask,
                         CfgTech, CfgWeapon, CfgWeaponLevel>;

// The layout the home scene builds the island from.
constexpr std::string_view kIslandLayout = "Islands/island1";
constexpr std::string_view kTranslations = "Localization/terms";

// What engine::ParseJson takes as an object, found in one pass that builds nothing: the layout is
// parsed when the island is built.
class ObjectCheck final : public nlohmann::json_sax<engine::Json> {
public:
    // Plain values let the parse go on and change nothing. A text that is just 5 parses, but Open
    // never runs, so anObject_ stays false and the text is refused.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    // Undoes the increment made by Open, so depth_ is 0 again once the outermost value closes.
    bool end_object() override { return --depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool anObject() const { return anObject_; }

private:
    bool Open(bool object) {
        // Only the outermost value decides. For [{}] the array sets false at depth 0, and the
        // object inside, met at depth 1, leaves that as it is.
        if (depth_ == 0) anObject_ = object;
        // Compares the depth before this level is added, so kMaxJsonDepth nested levels pass and
        // the next one returns false, which makes the parser stop and fail.
        return depth_++ < engine::kMaxJsonDepth;
    }

    int depth_ = 0;
    bool anObject_ = false;
};

bool IsJsonObject(const std::string& text) {
    ObjectCheck check;
    // Both halves are needed: [1] is valid JSON but no object, and a text broken off after its
    // opening brace has set anObject_ but fails to parse.
    return engine::Json::sax_parse(text, &check) && check.anObject();
}

// Checks one resource with `parses`, adding a line to `problems` when it fails.
template <class Parses>
void Check(std::string_view resource, Parses parses, std::vector<std::string>& problems) {
    const std::string name(resource);
    const auto text = engine::Assets::LoadText(resource);
    if (!text) {
        problems.push_back(name + " is missing or not a readable file");
    } else if (!parses(*text)) {
        problems.push_back(name + " does not parse");
    }
}

}  // namespace

std::vector<std::string> FindAssetProblems() {
    std::vector<std::string> problems;
    Tables::Check(problems);
    // The table the check reads is the game's, so the file is read once.
    Check(kTranslations, [](const std::string& text) {
        auto table = engine::Localization::Parse(text);
        // Moving from *table takes the contents but leaves the optional engaged, so has_value()
        // below still tells whether the parse succeeded.
        if (table) engine::Localization::Install(std::move(*table));
        return table.has_value();
    }, problems);
    Check(kIslandLayout, IsJsonObject, problems);
    return problems;
}
