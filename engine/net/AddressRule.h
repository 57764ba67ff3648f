#pragma once
// The one rule for an address the app takes from outside (a setting of the
// build, a record of the back end, a redirect): https, or plain http only to
// this machine (localhost, [::1], 127.0.0.0/8), where a session token or an
// error text can travel in the clear without leaving it. A byte up to 0x20 or
// 0x7F anywhere refuses it: such a byte could hide another host or split a
// log line. Every hop of every request is held to it.
#include <string>
#include <string_view>

namespace engine {

// http:// or https:// (any case), a host, and no byte up to 0x20 or 0x7F.
// Enough for the browser, which sends nothing of ours.
bool IsWebAddress(std::string_view url);

// A web address that is https, or http to a loopback host. No user part is
// taken: parsers disagree on where the host of "a@b@c" begins.
bool IsAllowedAddress(std::string_view url);

// The host of a web address, in lower case ("[::1]" keeps its brackets), or
// "" when it is none or has a user part.
std::string WebAddressHost(std::string_view url);

// The address as a log line may show it: the user part, the query and the
// fragment are left out (they carry passwords and tokens), and a control byte
// is written as %XX.
std::string LoggableAddress(std::string_view url);

}  // namespace engine
