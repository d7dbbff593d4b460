/*
 * Keeps one unowned pointer to the installed opener; while it is null, callers get an object that
 * ignores requests.
 */
#include "engine/services/WebLink.h"

namespace engine {

namespace {

class NoWebLink : public WebLink {
public:
    void Open(const std::string&) override {}
};

WebLink* current = nullptr;

}  // namespace

WebLink& WebLink::Current() {
    static NoWebLink none;
    return current ? *current : none;
}

void WebLink::SetCurrent(WebLink* link) { current = link; }

}  // namespace engine
