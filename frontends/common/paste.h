#pragma once
// What a paste types, in every front-end with a clipboard: the keyboard letters of the text, or,
// when it is a challenge's link or share message, of its code alone. A friend pastes what they
// were sent as it came: the link (« …#defi=QVTJLEFQUV »), the message that ends « … → Défi →
// QVTJLEFQUV », or the code in the groups it is shown in (« QVTJ LEFQ UV »).

#include <string>
#include <string_view>

namespace kestrum {

std::string pastedLetters(std::string_view utf8);

}  // namespace kestrum
