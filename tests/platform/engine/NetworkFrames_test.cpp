// The network layer's frames: the bytes a frame is on the wire, and a stream of frames read back
// whole however the network cuts it.
#include "platform/engine/NetworkFrames.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace korva::engine {
namespace {

TEST(NetworkFramesTest, AFrameIsItsLengthItsChannelAndItsPayload)
{
    EXPECT_EQ(frame(Channel::Text, "ab"), QByteArray("\x03\x00\x00\x00\x01" "ab", 7));
    FrameWriter reply(Channel::Reply);
    reply.i32(7).i8(0).bytes("xyz", 3);
    reply.truncate(10); // the answer dropped, its status set
    reply.setI8(9, 2);
    EXPECT_EQ(reply.take(), QByteArray("\x06\x00\x00\x00\x03\x07\x00\x00\x00\x02", 10));
}

TEST(NetworkFramesTest, FramesComeOutWholeAndInOrderWhereverTheStreamIsCut)
{
    const std::vector<std::pair<Channel, QByteArray>> sent = {
        {Channel::Text, "one"},
        {Channel::Reply, QByteArray(100000, 'r')},
        {Channel::Request, QByteArray(1, '\0')},
        {Channel::Welcome, "lev0"},
    };
    QByteArray stream;
    for (const auto& [channel, payload] : sent)
        stream += frame(channel, payload);
    const qsizetype pieces[] = {1, 3, 4, 6, 4096, stream.size()};
    for (const qsizetype piece : pieces) {
        SCOPED_TRACE(piece);
        FrameReader reader;
        std::vector<std::pair<Channel, QByteArray>> read;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            QBuffer device;
            device.setData(stream.mid(at, piece));
            ASSERT_TRUE(device.open(QIODevice::ReadOnly));
            reader.readFrom(device);
            Channel channel{};
            QByteArray payload;
            bool ok = true;
            while (reader.next(channel, payload, ok))
                read.emplace_back(channel, payload);
            ASSERT_TRUE(ok);
        }
        EXPECT_EQ(read, sent);
    }
}

} // namespace
} // namespace korva::engine
