#include "Data/CfgChallenge.h"

template class ConfigTable<CfgChallenge, ChallengeData>;
