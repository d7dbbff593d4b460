// The device preferences (the chosen language, sound settings): integers, floats and texts by key,
// held in memory and written as one JSON object to <data folder>/preferences.json by Save, which
// replaces the file atomically. A key holds one kind of value; reading it as another kind gives
// the default. A damaged file (one that does not parse, is not an object, is not a regular file or
// is too large) is moved to corrupt/, reported once on standard error, and the preferences start
// empty; while it cannot be moved, Save refuses to write over it. With an empty data folder (none
// known) the preferences start empty and Save writes nothing.
//
// Not for: game progress (that is SaveStore's); changes are lost unless Save is called.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/FileSystem.h"

namespace engine {

class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path dataFolder, FileSystem& fs = RealFileSystem());

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False when the file was not replaced; the previous file then stands.
    bool Save();

private:
    const nlohmann::ordered_json* Find(std::string_view key) const;

    std::filesystem::path root_;
    FileSystem& fs_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    bool damagedFileInPlace_ = false;
};

}  // namespace engine
