// Keeps the Text on its object showing a term of the game's translation table, or a text composed
// in code from terms and values ("Lv." then a level): written when set, when the object is enabled
// and whenever the table switches language. Once a text is bound, write it only through these
// calls (Write for a plain text), or the next switch brings the bound text back.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class LocalizedText : public Behaviour {
public:
    // Returns the text in the current language; run again on every switch, so it should capture
    // the values it shows rather than read them live.
    using Composer = std::function<std::string()>;

    // The LocalizedText of text's object, added when it has none.
    static LocalizedText& Of(Text& text);
    // Binds text (when there is one) to a term, or to what compose returns.
    static void Term(Text* text, std::string term);
    static void Compose(Text* text, Composer compose);
    // Writes a text that follows no language (a count, a time), dropping the binding it had.
    static void Write(Text* text, std::string value);

    const std::string& term() const { return term_; }
    void set_term(std::string term);
    void set_compose(Composer compose);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Redraw();

    std::string term_;
    Composer compose_;
    UiEvent<>::ListenerId listener_ = 0;
};

}  // namespace engine
