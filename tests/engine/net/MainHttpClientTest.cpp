/*
 * Checks that the shared client from HttpClient::Main is driven by Runtime::Frame with no Pump
 * call from the test, and that Runtime::ResetAll discards the requests it still holds. Both tests
 * use the same client, so a request left behind by one could show up in the other.
 */
#include "engine/net/HttpClient.h"

#include "LoopbackServer.h"

#include "engine/core/Runtime.h"
#include "support/LogCapture.h"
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

TEST(MainHttpClient, IsPumpedByTheFrameLoopOnTheMainThread)
{
    net_test::LoopbackServer server;
    server.Routes().Get("/ping", [](const httplib::Request&, httplib::Response& response)
                        { response.set_content("pong", "text/plain"); });
    server.Start();

    HttpRequest request;
    request.url = server.Url("/ping");
    request.timeoutSeconds = 10;
    // The main client outlives the server: no kept-alive connection to hold the server's stop.
    request.headers = {{"Connection", "close"}};
    std::string body;
    std::thread::id thread;
    HttpClient::Main().Send(request,
                            [&](const HttpResponse& response)
                            {
                                body = response.body;
                                thread = std::this_thread::get_id();
                            });

    // The wait ends on a non-empty body, so a reply without one would run into the time limit.
    EXPECT_TRUE(testing_support::PumpUntil([] { Runtime::Frame(1.0f / 60.0f); },
                                           [&body] { return !body.empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(body, "pong");
    // The callback has to run on the thread that calls Frame, which is also why it can write the
    // locals without a lock.
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(HttpClient::Main().PendingCount(), 0u);
}

TEST(MainHttpClient, AResetDropsItsRequestsAndTheFrameLoopStillPumpsIt)
{
    testing_support::LogCapture log;
    HttpRequest refused;
    refused.url = "http://bad host/"; // refused at once; completes at the next pump
    int completions = 0;
    HttpClient::Main().Send(refused, [&](const HttpResponse&) { ++completions; });
    Runtime::ResetAll();
    Runtime::Frame(1.0f / 60.0f);
    // The frame above would have delivered the refusal, so zero means the callback was dropped,
    // not merely late.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(HttpClient::Main().PendingCount(), 0u);

    // Nothing has to attach the client again.
    HttpClient::Main().Send(refused, [&](const HttpResponse&) { ++completions; });
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(completions, 1);
    // Two sends give two errors: the first refusal is logged even though its callback never ran.
    EXPECT_EQ(log.ErrorCount(), 2u); // each refusal is logged once
}

} // namespace
