/*
 * Hands out the installed review prompt, or a do-nothing one while the pointer is null.
 */
#include "engine/services/ReviewPrompt.h"

namespace engine {

namespace {

class NoReviewPrompt : public ReviewPrompt {
public:
    void RequestReview() override {}
};

ReviewPrompt* current = nullptr;

}  // namespace

ReviewPrompt& ReviewPrompt::Current() {
    // Built on the first call, then shared by later ones.
    static NoReviewPrompt none;
    return current ? *current : none;
}

void ReviewPrompt::SetCurrent(ReviewPrompt* prompt) { current = prompt; }

}  // namespace engine
