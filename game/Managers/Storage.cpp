/*
 * Hands out one store of each kind, each tracking its own folder. A folder change destroys the old
 * store, so references from earlier calls must not be kept across it.
 */
#include "Managers/Storage.h"

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"

namespace {

// A store opened on the folder it was last asked for.
template <class Store>
Store& OpenedOnDataFolder() {
    static std::filesystem::path folder;
    static std::unique_ptr<Store> store;
    const std::filesystem::path& current = engine::Application::persistentDataPath();
    if (!store || folder != current) {
        store = std::make_unique<Store>(current);
        // Noted only once the new store exists.
        folder = current;
    }
    return *store;
}

}  // namespace

engine::SaveStore& GameSaveStore() { return OpenedOnDataFolder<engine::SaveStore>(); }

engine::PreferenceStore& GamePreferences() { return OpenedOnDataFolder<engine::PreferenceStore>(); }
