/*
 * Runs an HTTP or HTTPS server on its own thread and answers requests through the test's handler,
 * recording each one first. `State` holds all that the server's threads share; it lives on the
 * heap, so the `this` that they capture stays valid if it is never moved. The constructor returns
 * only once the server is running, and the destructor releases silent replies before it stops the
 * server and joins the thread.
 */
#include "support/loopback_server.hpp"

#include <fmt/format.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "base/text.hpp"

namespace vialto::test {
namespace {

constexpr char kHost[] = "127.0.0.1";
constexpr long kCertificateSeconds = 3600;

// Makes a new key and certificate on each call. Subject and issuer are the same name and the
// certificate is signed with its own key, so a client has to be given `certificateFile` to accept
// it.
std::unique_ptr<httplib::Server> MakeTlsServer(const Path& certificateFile) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    // Valid from an hour ago until an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kCertificateSeconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kCertificateSeconds);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(certificateFile.c_str(), "w"), BIO_free);
    PEM_write_bio_X509(file.get(), certificate.get());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

struct LoopbackServer::State {
    State(Handler answer, std::unique_ptr<httplib::Server> listener, std::string_view scheme)
        : handler(std::move(answer)), server(std::move(listener)) {
        // A client may hang up before its reply is written; the signal would then end the whole
        // test process.
        std::signal(SIGPIPE, SIG_IGN);
        // Keeps HTTP clients that honour this variable from sending loopback requests through a
        // proxy.
        setenv("no_proxy", kHost, 1);
        const auto serve = [this](const httplib::Request& in, httplib::Response& out) { Serve(in, out); };
        server->Get(".*", serve).Post(".*", serve);
        // The system picks a free port. Binding comes before the thread starts, so `origin` is
        // complete before any request and needs no lock later.
        origin = fmt::format("{}://{}:{}", scheme, kHost, server->bind_to_any_port(kHost));
        thread = std::thread([this] { server->listen_after_bind(); });
        // Stopping it before it runs would have no effect.
        while (!server->is_running()) std::this_thread::yield();
    }

    void Serve(const httplib::Request& in, httplib::Response& out) {
        Request request{.method = in.method, .target = in.target, .body = in.body};
        // Of a header sent more than once, only the last value is kept.
        for (const auto& [name, value] : in.headers) request.headers[ToLower(name)] = value;

        // Held while the handler runs, so handlers run one at a time. A handler must not call
        // `Requests()`, which would wait for this same lock.
        std::unique_lock lock(mutex);
        requests.push_back(request);
        const Reply reply = handler(request);
        out.status = reply.status;
        // The wait gives up the lock, so other requests are still served while this one hangs
        // until the destructor runs.
        if (reply.fault == Reply::Fault::Silence) closed.wait(lock, [this] { return closing; });
        if (reply.fault == Reply::Fault::HangUp) {
            // Promises one byte of body, then fails to provide it, so the connection breaks off in
            // the middle of the reply.
            out.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
        } else {
            out.set_content(reply.body, "text/plain");
        }
    }

    Handler handler;
    std::unique_ptr<httplib::Server> server;
    std::string origin;
    std::thread thread;

    // Guards `closing` and `requests`.
    std::mutex mutex;
    std::condition_variable closed;
    bool closing = false;
    std::vector<Request> requests;
};

LoopbackServer::LoopbackServer(Handler handler)
    : _state(std::make_unique<State>(std::move(handler), std::make_unique<httplib::Server>(), "http")) {}

LoopbackServer::LoopbackServer(Handler handler, const Path& certificateFile)
    : _state(std::make_unique<State>(std::move(handler), MakeTlsServer(certificateFile), "https")) {}

LoopbackServer::~LoopbackServer() {
    {
        const std::scoped_lock lock(_state->mutex);
        // Set under the lock, so that a reply can't check `closing`, miss the notification and
        // then wait for ever.
        _state->closing = true;
    }
    // Must come before the join: a reply that still waits would keep the server's thread from
    // ending.
    _state->closed.notify_all();
    _state->server->stop();
    _state->thread.join();
}

std::string LoopbackServer::Origin() const {
    return _state->origin;
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::scoped_lock lock(_state->mutex);
    return _state->requests;
}

}  // namespace vialto::test
