#include "Tools/Direction.h"

#include "engine/core/Random.h"

namespace {

constexpr float kDiagonal = 0.70710677f;

}  // namespace

engine::Vector3 Direction::GetNormalizedDir(int way) {
    switch (way) {
        case 0: return {0.0f, 0.0f, 1.0f};
        case 1: return {1.0f, 0.0f, 0.0f};
        case 2: return {0.0f, 0.0f, -1.0f};
        case 3: return {-1.0f, 0.0f, 0.0f};
        case 4: return {-kDiagonal, 0.0f, kDiagonal};
        case 5: return {kDiagonal, 0.0f, kDiagonal};
        case 6: return {kDiagonal, 0.0f, -kDiagonal};
        default: return {-kDiagonal, 0.0f, -kDiagonal};
    }
}

engine::Vector3 Direction::GetRandomDir() {
    // Points drawn inside the unit disc give every direction the same chance; the square's
    // corners would favour the diagonals.
    engine::Vector3 point;
    do {
        point = {engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f)};
    } while (point.magnitude() >= 1.0f);
    return point.normalized();
}
