#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/net/LocalServiceHost.h"

using namespace Platform;

TEST(LocalServiceHost, ServesRegisteredRoutesOnLoopbackAndRefusesOthers) {
    LocalServiceHost host;
    host.Handle("*", "/generate_204", [](const ServiceRequest&) { return ServiceResponse{204, "", ""}; });
    host.Handle("POST", "/echo", [](const ServiceRequest& r) {
        return ServiceResponse{200, "application/json", r.body};
    });
    ASSERT_TRUE(host.Start(0));
    ASSERT_GT(host.Port(), 0);

    httplib::Client client("127.0.0.1", host.Port());
    auto head = client.Head("/generate_204");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 204);
    auto post = client.Post("/echo", "{\"a\":1}", "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->body, "{\"a\":1}");
    auto missing = client.Get("/nope");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    auto wrongMethod = client.Get("/echo");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 404);
    host.Stop();
    EXPECT_FALSE(host.IsRunning());
}
