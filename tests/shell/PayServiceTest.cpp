// The unused payment holder: one instance, a required success callback, and
// empty slots that its call operations refuse.
#include <gtest/gtest.h>

#include <string>

#include "Classes/shell/PayService.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"

namespace qh {
namespace {

TEST(PayServiceTest, OneHolderThatRequiresTheSuccessCallbackAndStoresNothing) {
    PayService* service = PayService::getInstance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(PayService::getInstance(), service);
    EXPECT_TRUE(service->isMusicEnabled());

    AssertCapture asserts;
    PayService::pay(6, true, nullptr, nullptr);
    EXPECT_EQ(asserts.failures(), 1);
    EXPECT_NE(std::string(asserts.lastMessage()).find("successFc"), std::string::npos);
    int ran = 0;
    PayService::pay(6, true, CallFunc::create([&] { ++ran; }), CallFunc::create([&] { ++ran; }));
    EXPECT_EQ(asserts.failures(), 1);
    EXPECT_FALSE(PayService::hasSuccessFc());
    EXPECT_FALSE(PayService::hasFailFc());

    // The slots are empty: each call operation is refused and runs nothing.
    service->callSuccessFc();
    service->callfailFc();
    service->callOnConfirmExitFc();
    EXPECT_EQ(asserts.failures(), 4);
    EXPECT_EQ(ran, 0);
    AutoreleasePool::current().drain();
}

} // namespace
} // namespace qh
