/*
 * Explicitly instantiates the challenge config table for its row type.
 */
#include "Data/CfgChallenge.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(ChallengeData)

template class ConfigTable<CfgChallenge, ChallengeData>;
