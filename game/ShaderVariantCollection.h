// A set of shaders to compile before they are first drawn, so the first island frame does not
// stall. Our renderer compiles nothing ahead of time, so `compile` is empty in every scene: the
// hook is where a renderer that does would plug in.
#pragma once

#include <functional>

class ShaderVariantCollection {
public:
    std::function<void()> compile;

    bool isWarmedUp() const { return isWarmedUp_; }
    void WarmUp() {
        if (compile) compile();
        isWarmedUp_ = true;
    }

private:
    bool isWarmedUp_ = false;
};
