#pragma once
// The share facility: receives a subject, a text and a chooser title. On the desktop it opens a
// mailto: address with the subject and body through the URL opener; in a terminal it only
// records the request, the game having copied the text already; a front-end with a share sheet of
// its own (the browser's) hands the request to it instead.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace kestrum {

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string title;
};

// Where a share goes: a mail through a mailto: address, or nowhere beyond the clipboard copy the
// game has made (a terminal, which has no mail program to hand the address to).
enum class ShareMode { Mail, CopyOnly };

class ShareFacility {
public:
    explicit ShareFacility(UrlOpener& urls, ShareMode mode = ShareMode::Mail) : urls_(&urls), mode_(mode) {}
    void share(const ShareRequest& request);
    const std::vector<ShareRequest>& requests() const { return requests_; }
    // Sends later requests to `send` rather than to a mailto: address.
    void setSender(std::function<void(const ShareRequest&)> send) { send_ = std::move(send); }

private:
    UrlOpener* urls_;
    ShareMode mode_;
    std::function<void(const ShareRequest&)> send_;
    std::vector<ShareRequest> requests_;
};

// Percent-encodes every byte outside the unreserved set of RFC 3986 (UTF-8 passes byte by byte).
std::string percentEncode(std::string_view text);

std::string mailtoAddress(const ShareRequest& request);

}  // namespace kestrum
