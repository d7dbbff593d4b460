// ReviewPrompt: the store's in-app review sheet. The game asks for it and learns nothing of what
// the player did, or whether the sheet showed at all. The front end installs the device's prompt;
// without one nothing shows.
#pragma once

namespace engine {

class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;
    virtual void RequestReview() = 0;

    // The installed prompt; one that shows nothing when none is.
    static ReviewPrompt& Current();
    // Not owned; nullptr goes back to the one that shows nothing.
    static void SetCurrent(ReviewPrompt* prompt);
};

}  // namespace engine
