/*
 * Generates WorkerMeta's JSON conversion, with SaveArrayJson.h included for the bagGains array.
 */
#include "Managers/WorkerMeta.h"

#include "Managers/SaveArrayJson.h"
#include "engine/json/Json.h"

ISLEFORGE_JSON(WorkerMeta)
