// The game's one save store and one preference store, opened on the persistent data folder the
// first time they are asked for. When that folder changes (a --data-dir run, each test's own
// folder) the stores are opened again on the new one; unsaved preferences of the old folder are
// dropped with it.
#pragma once

#include <string_view>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"

engine::SaveStore& GameSaveStore();
engine::PreferenceStore& GamePreferences();

// Whether the file of `key` is in the save, whether it parses or not.
bool SaveFileThere(const engine::SaveStore& store, std::string_view key);

// A key whose file parses but holds what the game could not take as it stands (`what`): a copy of
// the file goes beside the ones the store set aside for not parsing, <data folder>/corrupt/<key>.<i>,
// and the fault is reported on standard error. The key stays, for the next save to write over.
void KeepDamagedKeyAside(const engine::SaveStore& store, std::string_view key, std::string_view what);
