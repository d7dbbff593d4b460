// The game's one save store and one preference store, opened on the persistent data folder the
// first time they are asked for. When that folder changes (a --data-dir run, each test's own
// folder) the stores are opened again on the new one; unsaved preferences of the old folder are
// dropped with it.
#pragma once

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"

engine::SaveStore& GameSaveStore();
engine::PreferenceStore& GamePreferences();
