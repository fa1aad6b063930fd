#pragma once
// The channel through which a second start of the program reaches the running instance: a Unix
// socket in the user's runtime directory, named after the program directory (one instance runs per
// program directory). Only the user's own processes get through: the socket file has mode 0600 and
// the instance checks the uid of every peer. The one message is kShowRequest; it carries nothing
// else.

#include <string>
#include <string_view>

namespace brv {

inline constexpr std::string_view kShowRequest = "show\n";

// What the bytes a peer has sent so far make: the request, a beginning of it (wait for more), or
// anything else (drop the peer). The request is kShowRequest exactly; a byte more is not it. The
// instance looks at no more than kShowRequest.size() + 1 bytes.
enum class ShowRequestBytes { Request, Incomplete, Other };
ShowRequestBytes classifyShowRequest(std::string_view received);

// Where the channel of the instance of `programDir` lies: in `runtimeDir` when that is a directory
// of this user that no one else may enter, else in the program directory itself. Empty when the
// path would not fit into a socket address.
std::string instanceChannelPath(const std::string& programDir, const char* runtimeDir);
// The same with XDG_RUNTIME_DIR.
std::string instanceChannelPath(const std::string& programDir);

// The running instance's side: a listening socket (non-blocking, close-on-exec) at `path`, its file
// created with mode 0600. A socket file left by an instance that ended replaces nothing else: any
// other kind of file at the path makes it fail. Call it while holding the instance lock and before
// other threads exist (it sets the umask for a moment). -1 when the socket cannot be made.
int listenInstanceChannel(const std::string& path);

// Removes the socket file at `path` (nothing else). Call it while still holding the instance lock:
// then no other instance can have made a socket there.
void removeInstanceChannel(const std::string& path);

// True when the process at the other end of the connected Unix socket `fd` runs as this user.
bool peerIsSameUser(int fd);

// The second start's side: connects, sends kShowRequest and returns. Gives up after `timeoutMs`
// when the instance does not take the connection (stopped, hung). False when nothing was sent.
bool sendShowRequest(const std::string& path, int timeoutMs);

}  // namespace brv
