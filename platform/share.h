#pragma once
// The share facility: receives a subject, a text and a chooser title. On the desktop it opens a
// mailto: address with the subject and body through the URL opener; inside the editor it only
// records the request.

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

class ShareFacility {
public:
    explicit ShareFacility(UrlOpener& urls) : urls_(&urls) {}
    void share(const ShareRequest& request);
    const std::vector<ShareRequest>& requests() const { return requests_; }

private:
    UrlOpener* urls_;
    std::vector<ShareRequest> requests_;
};

// Percent-encodes every byte outside the unreserved set of RFC 3986 (UTF-8 passes byte by byte).
std::string percentEncode(std::string_view text);

std::string mailtoAddress(const ShareRequest& request);

}  // namespace kestrum
