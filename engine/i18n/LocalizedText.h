// Keeps the Text on its object showing a term of the game's translation table: written when the
// term is set, when the object is enabled and whenever the table switches language. For texts
// that are a term as it stands; texts composed in code redraw themselves.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class LocalizedText : public Behaviour {
public:
    const std::string& term() const { return term_; }
    void set_term(std::string term);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw();

    std::string term_;
    UiEvent<>::ListenerId listener_ = 0;
};

}  // namespace engine
