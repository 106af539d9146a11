#include "engine/net/HttpClient.h"

#include "LoopbackServer.h"

#include "engine/core/Runtime.h"
#include "support/PumpUntil.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Runtime;

namespace
{

bool MainPumpAttached()
{
    return Runtime::FrameServices().Contains(engine::Action<>(&HttpClient::Main(), &HttpClient::Pump));
}

TEST(MainHttpClient, IsPumpedByTheFrameLoopOnTheMainThread)
{
    net_test::LoopbackServer server;
    server.Routes().Get("/ping", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("pong", "text/plain");
    });
    server.Start();

    HttpRequest request;
    request.url = server.Url("/ping");
    request.timeoutSeconds = 10;
    // The main client outlives the server: no kept-alive connection to hold the server's stop.
    request.headers = {{"Connection", "close"}};
    std::string body;
    std::thread::id thread;
    HttpClient::Main().Send(request, [&](const HttpResponse& response) {
        body = response.body;
        thread = std::this_thread::get_id();
    });
    EXPECT_TRUE(MainPumpAttached());

    EXPECT_TRUE(testing_support::PumpUntil([] { Runtime::Frame(1.0f / 60.0f); }, [&body] { return !body.empty(); },
                                           std::chrono::seconds(10)));
    EXPECT_EQ(body, "pong");
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(HttpClient::Main().PendingCount(), 0u);
}

TEST(MainHttpClient, AttachesOnceAndAgainAfterAReset)
{
    HttpClient::AttachToFrameLoop();
    const std::size_t services = Runtime::FrameServices().Count();
    HttpClient::AttachToFrameLoop();
    HttpClient::Main();
    EXPECT_EQ(Runtime::FrameServices().Count(), services);

    HttpClient* main = &HttpClient::Main();
    Runtime::Reset();
    // A reset clears the services; the next use of the main client subscribes it again.
    EXPECT_FALSE(Runtime::FrameServices().Contains(engine::Action<>(main, &HttpClient::Pump)));
    HttpClient::AttachToFrameLoop();
    EXPECT_TRUE(Runtime::FrameServices().Contains(engine::Action<>(main, &HttpClient::Pump)));
}

} // namespace
