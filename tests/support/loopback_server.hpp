#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/files.hpp"

namespace vialto::test {

/// A real HTTP server on 127.0.0.1. Frames wait for real transfers, so `Finish(task)` is all a test needs. To send the
/// app's backend requests here, set "http.host" in the device overlay to `Origin()`.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string target;                          ///< Path and query, as sent.
        std::map<std::string, std::string> headers;  ///< By lower-case name.
        std::string body;
    };

    struct Reply {
        enum class Fault { None, HangUp, Silence };

        int status = 200;
        std::string body;
        Fault fault = Fault::None;
    };

    /// Runs on one of the server's threads.
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackServer(Handler handler);
    /// Speaks HTTPS, with a self-signed certificate that it writes to `certificateFile`.
    LoopbackServer(Handler handler, const Path& certificateFile);
    ~LoopbackServer();

    /// Such as "http://127.0.0.1:40123".
    std::string Origin() const;
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace vialto::test
