// The store's in-app review sheet, asked for once the island's second stage is won. The game
// learns nothing of what the player did.
#pragma once

class ReviewService {
public:
    ReviewService() = delete;
    static void RequestReview();
};
