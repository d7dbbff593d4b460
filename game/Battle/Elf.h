// The battle's elf companion. For now only its presence matters: the object pool hands an idle
// object that carries one out again without deactivating it first.
#pragma once

#include "engine/core/Component.h"

class Elf : public engine::Behaviour {};
