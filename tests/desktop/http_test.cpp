/*
 * Tests the HTTP client on both of its paths. Requests to placeholder hosts are answered inside
 * the process by the phone's backend routes, subject to the faults in the device file; once the
 * device file sets a host, or the address is a real one, a real request goes out, here to a
 * loopback server. Tests send through one helper that waits for the response, then look at the
 * response, the journal or what the server received.
 */
#include "platform/http.hpp"

#include <gmock/gmock.h>

#include "base/text.hpp"
#include "platform/services.hpp"
#include "support/loopback_server.hpp"
#include "support/phone_test.hpp"

namespace vialto::desktop {
namespace {

using namespace platform;
using namespace test;
using Reply = LoopbackServer::Reply;

class Http : public PhoneTest {
protected:
    // The task must still be running when SendAsync returns: a response never arrives within the
    // call itself, not even for a refused address.
    static HttpResponse Send(HttpRequest request) {
        const Task<HttpResponse> task = Get<IHttpClient>().SendAsync(std::move(request));
        EXPECT_TRUE(task.IsRunning());
        return Finish(task);
    }

    // The handler keeps its own copy of the reply and answers every request with it.
    static LoopbackServer::Handler Always(Reply reply) {
        return [reply](const LoopbackServer::Request&) { return reply; };
    }
};

TEST_F(Http, PlaceholderHostsAreAnsweredByTheirRoutes) {
    // The route is matched by method and by the start of the path, so /echo/7 reaches it. The
    // parameter arrives decoded: "a%20b" is "a b", and the body adds "!".
    ThePhone().backend.Add({"echo", HttpMethod::Post, "/echo/", [](const Url& url, const std::string& body) {
                                return HttpResponse{.status = 200, .body = url.Parameter("to").value_or("") + body};
                            }});
    const std::string url = "https://api.vialto.invalid/echo/7?to=a%20b&access_token=s3cret";
    EXPECT_EQ(Send({.method = HttpMethod::Post, .url = url, .body = "!"}).body, "a b!");
    // Without a method given, the request doesn't match the Post route and gets a 404. The journal
    // then names it "request" instead of a route.
    EXPECT_EQ(Send({.url = url}).errorText, "HTTP 404");

    const std::vector<Json> lines = Journal("http");
    EXPECT_THAT(FieldOf(lines, "call"), testing::ElementsAre("echo", "request"));
    EXPECT_FALSE(Contains(DumpJson(lines), "s3cret"));
}

TEST_F(Http, TheDeviceFileMakesItFail) {
    const std::pair<const char*, HttpError> cases[] = {
        {R"({"online": false})", HttpError::Connect},
        {R"({"faults": {"http": {"mode": "fail"}}})", HttpError::Connect},
        {R"({"faults": {"http": {"mode": "silent"}}})", HttpError::Timeout},
        {R"({"faults": {"http": {"delay": 3}}})", HttpError::Timeout},
        {R"({"faults": {"http": {"delay": 1}}})", HttpError::None},
    };
    for (const auto& [overlay, error] : cases) {
        StartPhone(overlay);
        // With a timeout of 2s, a delay of 3s is a Timeout and one of 1s is not.
        EXPECT_EQ(Send({.url = "https://vialto.invalid/", .timeout = 2s}).error, error) << overlay;
    }
    EXPECT_EQ(Send({.url = "file:///etc/passwd"}).error, HttpError::InvalidAddress);
}

TEST_F(Http, AHostThatIsSetGetsTheRealRequestOnAnotherThread) {
    const LoopbackServer server(Always({.status = 503, .body = "later"}));
    // The set host replaces the address's own, while path and query are kept, as the server's
    // record shows.
    ChangeDevice(DumpJson({{"http", {{"host", server.Origin()}}}}));
    const HttpResponse response = Send({.method = HttpMethod::Post,
                                        .url = "https://api.vialto.invalid/count?n=1",
                                        .headers = {{"User-Agent", "one\r\nInjected: two"}},
                                        .body = "{}"});
    // A 503 is still an answer: its body is kept, and only errorText tells of the status.
    EXPECT_TRUE(response.Answered());
    EXPECT_EQ(response.errorText, "HTTP 503");
    EXPECT_EQ(response.body, "later");

    const LoopbackServer::Request request = server.Requests().at(0);
    EXPECT_EQ(request.method + ' ' + request.target + ' ' + request.body, "POST /count?n=1 {}");
    // The line break inside the header's value must not start a header of its own.
    EXPECT_FALSE(request.headers.contains("injected"));
}

TEST_F(Http, TransportFailuresAreTyped) {
    const LoopbackServer silent(Always({.fault = Reply::Fault::Silence}));
    // The server's own address is no placeholder, so these requests go out without a host being
    // set.
    EXPECT_EQ(Send({.url = silent.Origin(), .timeout = 200ms}).error, HttpError::Timeout);
    const LoopbackServer rude(Always({.fault = Reply::Fault::HangUp}));
    EXPECT_EQ(Send({.url = rude.Origin()}).error, HttpError::ConnectionClosed);
    // Counts on nothing listening at port 1, so the connection is refused.
    EXPECT_EQ(Send({.url = "http://127.0.0.1:1/"}).error, HttpError::Connect);
}

TEST_F(Http, CertificatesAreVerified) {
    const Path certificate = DataFolder() / "server.pem";
    const LoopbackServer server(Always({.body = "hello"}), certificate);
    // The server's certificate is unknown to the client until the device file names it as ca_file.
    // The edit takes effect without a new launch.
    EXPECT_EQ(Send({.url = server.Origin()}).error, HttpError::Trust);
    ChangeDevice(DumpJson({{"http", {{"ca_file", certificate.string()}}}}));
    EXPECT_EQ(Send({.url = server.Origin()}).body, "hello");
}

}  // namespace
}  // namespace vialto::desktop
