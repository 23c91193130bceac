// Elements read ahead of a run of reads in id order. A pass over many records (a loop over a
// folder, a change to every record) reads them one id after another; after the second step of
// such a run the file reads the next ids of the run in one pass over the table, which costs
// little more than one search by id, and serves the reads that follow from here.
//
// What is held here must be what the file holds: a write to an id forgets it, and a batch undone
// forgets everything.
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <utility>

namespace korva::engine {

class ElementReadAhead {
public:
    // The ids one pass reads ahead.
    static constexpr int32_t window = 32;
    // No more bytes than this are held (an element larger than it is never held).
    static constexpr qsizetype maxBytes = 256 * 1024;

    // Counts a read of id: answers +1 or -1 when it continues a run of reads in id order that
    // far (up or down) at least one step before, else 0.
    int32_t noteRead(int32_t id);
    // Starts holding the window of ids that a run in direction `step` reaching id reads next,
    // nothing held yet; answers its first and last id.
    std::pair<int32_t, int32_t> startWindow(int32_t id, int32_t step);
    // Holds the whole content of element id of the window; false when there is no room left.
    bool hold(int32_t id, int32_t kind, const char* bytes, qsizetype size);
    // Hands the content held for id to out, once (out's buffer is kept for a later hold).
    bool take(int32_t id, QByteArray& out, int32_t& kind);
    // The element at id was written, or may have been.
    void forget(int32_t id);
    void clear();

private:
    struct Held {
        QByteArray bytes;
        int32_t kind = 0;
        bool present = false;
    };
    Held* at(int32_t id);

    std::array<Held, window> m_held;
    int32_t m_first = 0; // the window's first id; nothing is held while it is 0
    qsizetype m_bytes = 0;
    int32_t m_last = 0; // the id read last
    int32_t m_step = 0; // the run's direction
    int32_t m_run = 0; // steps in that direction so far
};

} // namespace korva::engine
