#include "engine/net/HttpClient.h"

#include "LoopbackServer.h"
#include "RawSocketServer.h"
#include "support/LogCapture.h"
#include "support/PumpUntil.h"

#include <chrono>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;

namespace
{

HttpRequest Get(std::string url, double timeoutSeconds = 10)
{
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

HttpRequest Post(std::string url)
{
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.timeoutSeconds = 10;
    return request;
}

class HttpClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& routes = m_Server.Routes();
        routes.Get("/hello",
                   [](const httplib::Request& request, httplib::Response& response)
                   {
                       response.set_header("X-Reply", "yes");
                       response.set_header("X-Echo-Token", request.get_header_value("X-Token"));
                       response.set_content("world", "text/plain");
                   });
        routes.Post("/form",
                    [](const httplib::Request& request, httplib::Response& response)
                    {
                        std::string out =
                            "ct=" + request.get_header_value("Content-Type") + "\nraw=" + request.body + "\n";
                        for (const auto& [key, value] : request.params)
                            out += key + "=" + value + "\n";
                        response.set_content(out, "text/plain");
                    });
        routes.Post("/raw",
                    [](const httplib::Request& request, httplib::Response& response)
                    {
                        response.set_header("X-Got-Type", request.has_header("Content-Type")
                                                              ? request.get_header_value("Content-Type")
                                                              : std::string("(none)"));
                        response.set_header("X-Got-Appid", request.get_header_value("appid"));
                        response.set_content(request.body, "application/octet-stream");
                    });
        routes.Get("/fail",
                   [](const httplib::Request&, httplib::Response& response)
                   {
                       response.status = 500;
                       response.set_content("boom", "text/plain");
                   });
        routes.Get("/slow",
                   [this](const httplib::Request&, httplib::Response& response)
                   {
                       std::unique_lock<std::mutex> lock(m_GateMutex);
                       m_GateChanged.wait_for(lock, std::chrono::seconds(5), [this] { return m_GateOpen; });
                       response.set_content("late", "text/plain");
                   });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& response)
                   { response.set_content(std::string(64 * 1024, 'x'), "text/plain"); });
        routes.Get("/redirect", [](const httplib::Request&, httplib::Response& response)
                   { response.set_redirect("/hello"); });
        routes.Get("/to-https", [](const httplib::Request&, httplib::Response& response)
                   { response.set_redirect("https://127.0.0.1:1/hello"); });
        // Redirects with the status the query names, to the address in "to".
        auto redirect = [](const httplib::Request& request, httplib::Response& response) {
            response.set_redirect(request.get_param_value("to"),
                                  std::stoi(request.get_param_value("status")));
        };
        routes.Get("/moved", redirect);
        routes.Post("/moved", redirect);
        routes.Get("/loop", [](const httplib::Request&, httplib::Response& response)
                   { response.set_redirect("/loop", 307); });
        m_Server.Start();
    }

    void TearDown() override
    {
        OpenGate();
        // Closing the client first ends its kept-alive connections, so the server stops at once.
        m_Client.reset();
        m_Server.Stop();
    }

    void OpenGate()
    {
        {
            std::lock_guard<std::mutex> lock(m_GateMutex);
            m_GateOpen = true;
        }
        m_GateChanged.notify_all();
    }

    // Records every completion and whether it came from inside Pump() on this thread.
    HttpClient::Completion Record()
    {
        return [this](const HttpResponse& response)
        {
            m_Responses.push_back(response);
            if (!m_InPump || std::this_thread::get_id() != m_MainThread) ++m_StrayCompletions;
        };
    }

    void Pump()
    {
        m_InPump = true;
        m_Client->Pump();
        m_InPump = false;
    }

    testing::AssertionResult PumpUntilIdle()
    {
        return testing_support::PumpUntil(
            [this] { Pump(); }, [this] { return m_Client->PendingCount() == 0; }, std::chrono::seconds(10));
    }

    std::mutex m_GateMutex;
    std::condition_variable m_GateChanged;
    bool m_GateOpen = false;
    net_test::LoopbackServer m_Server;
    std::unique_ptr<HttpClient> m_Client = std::make_unique<HttpClient>();
    std::vector<HttpResponse> m_Responses;
    bool m_InPump = false;
    int m_StrayCompletions = 0;
    std::thread::id m_MainThread = std::this_thread::get_id();
};

TEST_F(HttpClientTest, GetDeliversStatusHeadersAndBodyFromPumpOnly)
{
    HttpRequest request = Get(m_Server.Url("/hello"));
    request.headers = {{"X-Token", "t-42"}};
    const HttpClient::RequestId id = m_Client->Send(request, Record());
    EXPECT_NE(id, 0u);
    EXPECT_EQ(m_Client->PendingCount(), 1u);
    // Another client's whole exchange with the server is the yardstick: by its end the reply
    // could have been back, had anything but Pump moved it.
    HttpClient other;
    bool otherDone = false;
    other.Send(Get(m_Server.Url("/hello")), [&otherDone](const HttpResponse&) { otherDone = true; });
    ASSERT_TRUE(testing_support::PumpUntil([&other] { other.Pump(); }, [&otherDone] { return otherDone; },
                                           std::chrono::seconds(10)));
    EXPECT_TRUE(m_Responses.empty()); // nothing moves without Pump

    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    const HttpResponse& response = m_Responses[0];
    EXPECT_TRUE(response.transportOk);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "world");
    EXPECT_EQ(response.Header("x-reply"), "yes"); // names compare without case
    EXPECT_EQ(response.Header("X-ECHO-TOKEN"), "t-42");
    EXPECT_EQ(response.Header("X-Missing"), std::nullopt);
    EXPECT_FALSE(response.IsHttpError());
    EXPECT_EQ(response.ErrorText(), "");
    EXPECT_EQ(m_StrayCompletions, 0);
}

TEST_F(HttpClientTest, PostFormEscapesReservedCharactersAndChinese)
{
    HttpRequest request = Post(m_Server.Url("/form"));
    request.formFields = {{"data", "a+b=c&d e/=="}, {"guid", "玩家 1"}, {"type", "3"}};
    m_Client->Send(request, Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    EXPECT_EQ(m_Responses[0].body, "ct=application/x-www-form-urlencoded\n"
                                   "raw=data=a%2Bb%3Dc%26d+e%2F%3D%3D&guid=%E7%8E%A9%E5%AE%B6+1&type=3\n"
                                   "data=a+b=c&d e/==\n"
                                   "guid=玩家 1\n"
                                   "type=3\n");
}

TEST_F(HttpClientTest, PostRawBodyWithHeaders)
{
    HttpRequest request = Post(m_Server.Url("/raw"));
    request.body = std::string("{\"a\":\"\xe4\xb8\xad\"}\0tail", 16);
    request.headers = {{"content-type", "application/json;charset=utf-8"}, {"appid", "42"}};
    m_Client->Send(request, Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    const HttpResponse& response = m_Responses[0];
    EXPECT_EQ(response.body, request.body); // binary-safe, the NUL included
    EXPECT_EQ(response.Header("X-Got-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(response.Header("X-Got-Appid"), "42");
}

TEST_F(HttpClientTest, HeadersGoOnTheWireInOrderAndEmptyOnesStay)
{
    net_test::RawSocketServer capture(net_test::RawSocketServer::Mode::CaptureAndReply);
    HttpRequest request = Post(capture.Url("/raw"));
    request.body = "abc";
    request.headers = {{"appid", "42"}, {"X-Empty", ""}, {"nonce", "n1"}};
    m_Client->Send(request, Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    EXPECT_EQ(m_Responses[0].body, "ok");
    ASSERT_EQ(capture.Requests().size(), 1u);
    const std::string wire = capture.Requests()[0];
    EXPECT_TRUE(wire.starts_with("POST /raw HTTP/1.1\r\n")) << wire;
    EXPECT_NE(wire.find("\r\nappid: 42\r\nX-Empty:\r\nnonce: n1\r\n"), std::string::npos) << wire;
    EXPECT_EQ(wire.find("Content-Type"), std::string::npos) << wire;
    EXPECT_EQ(wire.find("Expect"), std::string::npos) << wire;
    EXPECT_TRUE(wire.ends_with("\r\n\r\nabc")) << wire;
}

TEST_F(HttpClientTest, RawBodyWithoutContentTypeSendsNone)
{
    HttpRequest request = Post(m_Server.Url("/raw"));
    request.body = "plain";
    m_Client->Send(request, Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    EXPECT_EQ(m_Responses[0].Header("X-Got-Type"), "(none)");
    EXPECT_EQ(m_Responses[0].body, "plain");
}

TEST_F(HttpClientTest, ServerErrorIsAResponseNotATransportFailure)
{
    m_Client->Send(Get(m_Server.Url("/fail")), Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    const HttpResponse& response = m_Responses[0];
    EXPECT_TRUE(response.transportOk);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, "boom");
    EXPECT_TRUE(response.IsHttpError());
    EXPECT_EQ(response.ErrorText(), "HTTP 500");
}

TEST_F(HttpClientTest, DroppedConnectionIsATransportFailure)
{
    net_test::RawSocketServer dropping(net_test::RawSocketServer::Mode::Drop);
    m_Client->Send(Get(dropping.Url("/x")), Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    EXPECT_FALSE(m_Responses[0].transportOk);
    EXPECT_FALSE(m_Responses[0].error.empty());
    EXPECT_EQ(m_Responses[0].ErrorText(), m_Responses[0].error);
    EXPECT_EQ(m_Responses[0].status, 0);
    EXPECT_GE(dropping.Accepted(), 1);
}

TEST_F(HttpClientTest, RefusedPortIsATransportFailure)
{
    // A port bound but not listening refuses every connection.
    const int reserved = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(reserved, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(reserved, reinterpret_cast<sockaddr*>(&address), &length), 0);

    m_Client->Send(Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x"), Record());
    ASSERT_TRUE(PumpUntilIdle());
    ::close(reserved);
    ASSERT_EQ(m_Responses.size(), 1u);
    EXPECT_FALSE(m_Responses[0].transportOk);
    EXPECT_NE(m_Responses[0].error.find("onnect"), std::string::npos) << m_Responses[0].error;
}

TEST_F(HttpClientTest, TimeoutEndsTheTransfer)
{
    // The server holds its reply until the gate opens, which it never does here: without the
    // time-out the reply would come, late but whole.
    m_Client->Send(Get(m_Server.Url("/slow"), 0.2), Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    EXPECT_FALSE(m_Responses[0].transportOk);
    EXPECT_NE(m_Responses[0].error.find("timed out"), std::string::npos) << m_Responses[0].error;
}

TEST_F(HttpClientTest, OversizedReplyFailsWithALoggedError)
{
    testing_support::LogCapture log;
    m_Client->SetMaxResponseBytes(1024);
    m_Client->Send(Get(m_Server.Url("/big")), Record());
    m_Client->SetMaxResponseBytes(HttpClient::DefaultMaxResponseBytes);
    m_Client->Send(Get(m_Server.Url("/big")), Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 2u);
    const HttpResponse& capped = m_Responses[0].transportOk ? m_Responses[1] : m_Responses[0];
    const HttpResponse& whole = m_Responses[0].transportOk ? m_Responses[0] : m_Responses[1];
    EXPECT_FALSE(capped.transportOk);
    EXPECT_TRUE(capped.body.empty());
    EXPECT_NE(capped.error.find("larger than 1024 bytes"), std::string::npos);
    EXPECT_TRUE(log.HasError("larger than 1024 bytes"));
    EXPECT_TRUE(whole.transportOk);
    EXPECT_EQ(whole.body.size(), 64u * 1024u);
}

TEST_F(HttpClientTest, RedirectIsFollowedWithinTheScheme)
{
    m_Client->Send(Get(m_Server.Url("/redirect")), Record());
    m_Client->Send(Get(m_Server.Url("/to-https")), Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 2u);
    const HttpResponse& followed = m_Responses[0].body == "world" ? m_Responses[0] : m_Responses[1];
    const HttpResponse& refused = m_Responses[0].body == "world" ? m_Responses[1] : m_Responses[0];
    EXPECT_TRUE(followed.transportOk);
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.Header("X-Reply"), "yes"); // the final reply's headers only
    EXPECT_EQ(followed.Header("Location"), std::nullopt);
    EXPECT_FALSE(refused.transportOk);
    EXPECT_FALSE(refused.error.empty());
}

// A request redirected to another origin never reaches it: not the record a load would take as
// the player's, nor the body of a save, which would then count as saved.
TEST_F(HttpClientTest, ARedirectToAnotherOriginIsATransportFailureAndReachesNothing)
{
    net_test::LoopbackServer other;
    int reached = 0;
    std::mutex reachedMutex;
    auto count = [&](const httplib::Request&, httplib::Response& response)
    {
        std::lock_guard<std::mutex> lock(reachedMutex);
        ++reached;
        response.set_content("someone else's", "text/plain");
    };
    other.Routes().Get("/take", count);
    other.Routes().Post("/take", count);
    other.Start();
    // Another port, and the same port under another host name, are other origins.
    const std::string elsewhere[] = {other.Url("/take"), m_Server.Url("/raw", "localhost")};
    for (const std::string& to : elsewhere)
    {
        for (const int status : {301, 302, 303, 307, 308})
        {
            SCOPED_TRACE(to + " " + std::to_string(status));
            m_Responses.clear();
            testing_support::LogCapture log;
            const std::string query =
                "?status=" + std::to_string(status) + "&to=" + HttpRequest::FormEscape(to);
            HttpRequest save = Post(m_Server.Url("/moved" + query));
            save.body = "the record";
            m_Client->Send(save, Record());
            m_Client->Send(Get(m_Server.Url("/moved" + query)), Record());
            ASSERT_TRUE(PumpUntilIdle());
            ASSERT_EQ(m_Responses.size(), 2u);
            for (const HttpResponse& response : m_Responses)
            {
                EXPECT_FALSE(response.transportOk);
                EXPECT_EQ(response.status, 0);
                EXPECT_TRUE(response.body.empty());
                EXPECT_NE(response.error.find("another origin"), std::string::npos) << response.error;
            }
            EXPECT_TRUE(log.HasError("is not followed"));
        }
    }
    std::lock_guard<std::mutex> lock(reachedMutex);
    EXPECT_EQ(reached, 0);
}

// Within the origin a redirect keeps the request whole: a POST stays a POST with its body.
TEST_F(HttpClientTest, ARedirectWithinTheOriginKeepsTheMethodAndTheBody)
{
    for (const int status : {301, 302, 303, 307, 308})
    {
        SCOPED_TRACE(status);
        m_Responses.clear();
        HttpRequest request = Post(m_Server.Url("/moved?status=" + std::to_string(status) + "&to=%2Fraw"));
        request.body = "kept";
        request.headers = {{"appid", "7"}};
        m_Client->Send(request, Record());
        ASSERT_TRUE(PumpUntilIdle());
        ASSERT_EQ(m_Responses.size(), 1u);
        EXPECT_TRUE(m_Responses[0].transportOk);
        EXPECT_EQ(m_Responses[0].status, 200);
        EXPECT_EQ(m_Responses[0].body, "kept");
        EXPECT_EQ(m_Responses[0].Header("X-Got-Appid"), "7");
    }
}

TEST_F(HttpClientTest, ARedirectLoopEndsAsATransportFailure)
{
    m_Client->Send(Get(m_Server.Url("/loop")), Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    EXPECT_FALSE(m_Responses[0].transportOk);
    EXPECT_NE(m_Responses[0].error.find("redirects"), std::string::npos) << m_Responses[0].error;
}

// A server that read a POST and closed before answering: the POST is not sent again on its own
// (it may have been taken), it fails once.
TEST_F(HttpClientTest, APostWhoseConnectionDropsAfterTheServerReadItIsNotSentAgain)
{
    net_test::RawSocketServer server(net_test::RawSocketServer::Mode::AnswerThenDropTheNext);
    m_Client->Send(Get(server.Url("/first")), Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 1u);
    ASSERT_TRUE(m_Responses[0].transportOk);

    HttpRequest save = Post(server.Url("/save"));
    save.body = "the record";
    m_Client->Send(save, Record());
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 2u);
    int posts = 0;
    for (const std::string& request : server.Requests())
        if (request.starts_with("POST /save ")) ++posts;
    EXPECT_EQ(posts, 1);
}

TEST_F(HttpClientTest, InvalidRequestFailsAtTheNextPumpWithALoggedError)
{
    testing_support::LogCapture log;
    HttpRequest injected = Get(m_Server.Url("/hello"));
    injected.headers = {{"X-Token", "a\r\nX-Admin: 1"}};
    m_Client->Send(injected, Record());
    m_Client->Send(Get("file:///etc/passwd"), Record());
    EXPECT_TRUE(m_Responses.empty()); // never inside Send
    EXPECT_EQ(m_Client->PendingCount(), 2u);
    EXPECT_TRUE(log.HasError("HttpClient.Send: header 'X-Token' has a line break"));
    EXPECT_TRUE(log.HasError("must start with http:// or https:// (file:///etc/passwd)"));

    Pump();
    ASSERT_EQ(m_Responses.size(), 2u);
    for (const HttpResponse& response : m_Responses)
    {
        EXPECT_FALSE(response.transportOk);
        EXPECT_FALSE(response.error.empty());
    }
    EXPECT_EQ(m_StrayCompletions, 0);
}

TEST_F(HttpClientTest, LogLinesLeaveOutQueryAndUserInfo)
{
    testing_support::LogCapture log;
    m_Client->Send(Get("http://user:secret@127.0.0.1/a b?key=secret"), Record());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].find("secret"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("http://127.0.0.1/a b"), std::string::npos) << log.Errors()[0];
    Pump();
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes)
{
    const HttpClient::RequestId id = m_Client->Send(Get(m_Server.Url("/slow")), Record());
    Pump();
    EXPECT_TRUE(m_Client->Cancel(id));
    EXPECT_FALSE(m_Client->Cancel(id));
    EXPECT_EQ(m_Client->PendingCount(), 0u);

    const HttpClient::RequestId failed = m_Client->Send(Get("nope://x"), Record());
    EXPECT_TRUE(m_Client->Cancel(failed)); // also before its failure is delivered
    OpenGate();
    // A request sent through the open gate is the yardstick: once it is back, the cancelled one
    // would have been delivered too.
    bool yardstick = false;
    m_Client->Send(Get(m_Server.Url("/slow")), [&yardstick](const HttpResponse&) { yardstick = true; });
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_TRUE(yardstick);
    EXPECT_TRUE(m_Responses.empty());
    EXPECT_FALSE(m_Client->Cancel(12345));
}

TEST_F(HttpClientTest, CompletionMayCancelAnotherRequest)
{
    HttpClient::RequestId first = 0;
    HttpClient::RequestId second = 0;
    int calls = 0;
    first = m_Client->Send(Get(m_Server.Url("/hello")),
                           [&](const HttpResponse&)
                           {
                               ++calls;
                               m_Client->Cancel(second);
                           });
    second = m_Client->Send(Get(m_Server.Url("/hello")),
                            [&](const HttpResponse&)
                            {
                                ++calls;
                                m_Client->Cancel(first);
                            });
    // Whichever finishes first cancels the other, even when both finished in the same Pump.
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CompletionMaySendAndPumpAgain)
{
    std::vector<std::string> bodies;
    m_Client->Send(Get(m_Server.Url("/hello")),
                   [&](const HttpResponse& response)
                   {
                       bodies.push_back(response.body);
                       m_Client->Pump(); // ignored inside a Pump
                       m_Client->Send(Get(m_Server.Url("/fail")),
                                      [&](const HttpResponse& next) { bodies.push_back(next.body); });
                   });
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(bodies, (std::vector<std::string>{"world", "boom"}));
}

TEST_F(HttpClientTest, ThrowingCompletionIsLoggedAndOthersStillRun)
{
    testing_support::LogCapture log;
    int later = 0;
    const HttpClient::RequestId id =
        m_Client->Send(Get("bad"), [](const HttpResponse&) { throw std::runtime_error("handler broke"); });
    m_Client->Send(Get("bad"), [&](const HttpResponse&) { ++later; });
    Pump();
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.HasError("the completion of request " + std::to_string(id) + " failed: handler broke"));
    EXPECT_EQ(m_Client->PendingCount(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsRequestsInFlight)
{
    int calls = 0;
    {
        HttpClient client;
        client.Send(Get(m_Server.Url("/slow")), [&](const HttpResponse&) { ++calls; });
        client.Send(Get("bad"), [&](const HttpResponse&) { ++calls; });
        client.Pump(); // the invalid one is delivered here
        EXPECT_EQ(calls, 1);
        client.Send(Get(m_Server.Url("/hello")), [&](const HttpResponse&) { ++calls; });
        for (int i = 0; i < 5; ++i)
            client.Pump();
    }
    OpenGate();
    EXPECT_LE(calls, 2);
}

TEST_F(HttpClientTest, RequestWithoutCompletionStillRuns)
{
    net_test::RawSocketServer capture(net_test::RawSocketServer::Mode::CaptureAndReply);
    HttpRequest request = Post(capture.Url("/save"));
    request.formFields = {{"data", "x"}};
    m_Client->Send(request, nullptr);
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(capture.Requests().size(), 1u);
    EXPECT_TRUE(capture.Requests()[0].ends_with("data=x"));
}

TEST_F(HttpClientTest, ManyRequestsInFlightAllComplete)
{
    for (int i = 0; i < 20; ++i)
        m_Client->Send(Get(m_Server.Url(i % 2 == 0 ? "/hello" : "/fail")), Record());
    EXPECT_EQ(m_Client->PendingCount(), 20u);
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_EQ(m_Responses.size(), 20u);
    int ok = 0;
    for (const HttpResponse& response : m_Responses)
        ok += response.status == 200 ? 1 : 0;
    EXPECT_EQ(ok, 10);
    EXPECT_EQ(m_StrayCompletions, 0);
}

} // namespace
