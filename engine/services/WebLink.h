// WebLink: opens a web page (the privacy policy, the community page) outside the game. The front
// end installs the platform's implementation (the browser on the desktop); without one nothing
// opens. It does not fetch anything or report whether the page opened.
#pragma once

#include <string>
#include <vector>

namespace engine {

class WebLink {
public:
    virtual ~WebLink() = default;
    virtual void Open(const std::string& url) = 0;

    // The installed implementation; one that opens nothing when none is.
    static WebLink& Current();
    // Not owned; nullptr goes back to the one that opens nothing.
    static void SetCurrent(WebLink* link);
};

// Keeps what was asked, for tests.
class RecordingWebLink : public WebLink {
public:
    void Open(const std::string& url) override { opened.push_back(url); }

    std::vector<std::string> opened;  // in order
};

}  // namespace engine
