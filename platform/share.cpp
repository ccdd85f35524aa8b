/*
 * Records each share request, then passes it to the sender if one is set, or else, in Mail mode,
 * opens it as a percent-encoded mailto: address.
 */
#include "platform/share.h"

namespace kestrum {

std::string percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Made unsigned so that bytes above 127 give a table index from 0 to 15: the UTF-8 byte
        // 0xC3 becomes %C3.
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string mailtoAddress(const ShareRequest& request) {
    return "mailto:?subject=" + percentEncode(request.subject) + "&body=" + percentEncode(request.text);
}

void ShareFacility::share(const ShareRequest& request) {
    requests_.push_back(request);
    if (send_) {
        send_(request);
        return;
    }
    if (mode_ == ShareMode::Mail) urls_->open(mailtoAddress(request));
}

}  // namespace kestrum
