// Writes generations of the crash test's elements in batches until it is killed; prints each
// generation once it is committed.
#include "CrashElement.h"
#include "platform/engine/Engine.h"

#include <cstdio>

using namespace korva::engine;
using namespace korva::engine::testing;

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    QString path = QString::fromLocal8Bit(argv[1]);
    int32_t a = 0, b = 0, status = 0;
    ffOpen(path, a, b, status);
    if (status != OpenStatus::Opened && status != OpenStatus::NotClosed)
        return 3;
    int32_t ok = 0, generation = 0;
    // An element begins with its generation, so element 1 tells where the last kept batch stopped.
    // Reading 0 makes the first batch here generation 1.
    ffReadElBegin(1, ok);
    ffIn4(generation);
    if (ffReadElEnd() != StreamError::None)
        return 3;
    for (;;) {
        ++generation;
        Batch batch;
        for (int32_t index = 1; index <= crashElementCount; ++index) {
            const QByteArray bytes = crashElement(generation, index);
            ffUpdateElBegin();
            xffOutS(bytes.constData(), int32_t(bytes.size()));
            if (!ffUpdateElEnd(index))
                return 4;
        }
        // Three new elements go in with the forty updates, so the file's count of ids must move in
        // step with the generation.
        for (int i = 0; i < 3; ++i) {
            ffCreateElBegin();
            ffOut4(generation);
            int32_t id = 0;
            ffCreateElEnd(id);
            if (id <= 0)
                return 5;
        }
        if (!batch.commit())
            return 6;
        // The number is printed and flushed only after the commit. A kill between the two leaves
        // the file one generation ahead of the output.
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
}
