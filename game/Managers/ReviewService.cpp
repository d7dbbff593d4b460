/*
 * Forwards the request to the current ReviewPrompt and returns no result.
 */
#include "Managers/ReviewService.h"

#include "engine/services/ReviewPrompt.h"

void ReviewService::RequestReview() { engine::ReviewPrompt::Current().RequestReview(); }
