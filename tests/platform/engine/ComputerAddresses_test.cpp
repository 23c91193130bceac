/*
 * Checks that the engine's list of this computer's addresses is not empty, stays within 5000
 * characters and splits at each bar into parseable IPv4 addresses.
 */
#include "platform/engine/Engine.h"

#include <QHostAddress>

#include <gtest/gtest.h>

TEST(ComputerAddresses, ListsIPv4AddressesJoinedByBars)
{
    const QString text = korva::engine::ffGetComputerIPs();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_LE(text.size(), 5000);
    for (const QString& piece : text.split(u'|')) {
        SCOPED_TRACE(piece.toStdString());
        QHostAddress address;
        EXPECT_TRUE(address.setAddress(piece));
        EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
    }
}
