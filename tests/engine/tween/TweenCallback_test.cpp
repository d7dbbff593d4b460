#include "engine/tween/TweenCallback.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace {

using engine::TweenCallback;

// A callable that counts its calls and, through the shared count, how many copies of it live.
template <std::size_t Padding>
struct Counting {
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::array<char, Padding> padding{};
    void operator()() const { ++*calls; }
};

// Kept inline and, past the inline size, on the heap: both call, move and die alike.
template <class T>
class TweenCallbackStorage : public testing::Test {};
using Sizes = testing::Types<Counting<1>, Counting<TweenCallback::kInlineBytes>>;
TYPED_TEST_SUITE(TweenCallbackStorage, Sizes);

TYPED_TEST(TweenCallbackStorage, CallsMovesAndDestroysItsCallableOnce) {
    TypeParam callable;
    const std::shared_ptr<int> calls = callable.calls;
    {
        TweenCallback first(std::move(callable));
        ASSERT_TRUE(first);
        first();
        TweenCallback second(std::move(first));
        EXPECT_FALSE(first);
        second();
        TweenCallback third;
        third = std::move(second);
        third();
        EXPECT_EQ(*calls, 3);
        EXPECT_EQ(calls.use_count(), 2) << "one copy lives in the callback";
        third = nullptr;
        EXPECT_FALSE(third);
        EXPECT_EQ(calls.use_count(), 1) << "cleared: the callable is gone";
        third = TweenCallback(TypeParam{calls});
    }
    EXPECT_EQ(calls.use_count(), 1) << "destroyed with the callback";
}

TEST(TweenCallback, EmptyFunctionsAreNoCallback) {
    EXPECT_FALSE(TweenCallback(std::function<void()>{}));
    EXPECT_FALSE(TweenCallback(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(TweenCallback(nullptr));
    EXPECT_FALSE(TweenCallback());
    EXPECT_TRUE(TweenCallback(std::function<void()>([] {})));
}

}  // namespace
