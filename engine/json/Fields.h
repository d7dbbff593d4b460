#pragma once
// A record's fields, declared once beside it, for engine/json/Json.h to write and read. This
// header names the JSON type without the JSON library, so that a record's header stays cheap to
// include; the record's JSON binding is defined in one source file with ISLEFORGE_JSON:
//
//     struct GuideMeta { bool isGuide = false; int step = 0; };
//     ISLEFORGE_FIELDS(GuideMeta, isGuide, step)   // in the header, beside the record
//     ISLEFORGE_JSON(GuideMeta)                    // in one .cpp, after engine/json/Json.h
//
// A record used with JSON whose binding no source defines fails to link.

#include <concepts>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine

// Calls macro(argument) for each argument, up to 256 of them.
#define ISLEFORGE_EXPAND(...) ISLEFORGE_EXPAND3(ISLEFORGE_EXPAND3(ISLEFORGE_EXPAND3(ISLEFORGE_EXPAND3(__VA_ARGS__))))
#define ISLEFORGE_EXPAND3(...) ISLEFORGE_EXPAND2(ISLEFORGE_EXPAND2(ISLEFORGE_EXPAND2(ISLEFORGE_EXPAND2(__VA_ARGS__))))
#define ISLEFORGE_EXPAND2(...) ISLEFORGE_EXPAND1(ISLEFORGE_EXPAND1(ISLEFORGE_EXPAND1(ISLEFORGE_EXPAND1(__VA_ARGS__))))
#define ISLEFORGE_EXPAND1(...) __VA_ARGS__
#define ISLEFORGE_FOR_EACH(macro, ...) __VA_OPT__(ISLEFORGE_EXPAND(ISLEFORGE_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ISLEFORGE_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ISLEFORGE_FOR_EACH_AGAIN ISLEFORGE_PARENS(macro, __VA_ARGS__))
#define ISLEFORGE_PARENS ()
#define ISLEFORGE_FOR_EACH_AGAIN() ISLEFORGE_FOR_EACH_STEP

#define ISLEFORGE_VISIT_FIELD(member) isleforgeVisit(#member, isleforgeRecord.member);

// Declares the JSON fields of a record, in the order they are written, and its JSON binding.
#define ISLEFORGE_FIELDS(Type, ...)                                                                   \
    template <class IsleforgeRecord, class IsleforgeVisitor>                                         \
        requires std::same_as<std::remove_const_t<IsleforgeRecord>, Type>                            \
    void IsleforgeVisitFields(IsleforgeRecord& isleforgeRecord, IsleforgeVisitor&& isleforgeVisit) { \
        ISLEFORGE_FOR_EACH(ISLEFORGE_VISIT_FIELD, __VA_ARGS__)                                       \
    }                                                                                                \
    void to_json(::engine::Json& json, const Type& record);                                          \
    void from_json(const ::engine::Json& json, Type& record);
