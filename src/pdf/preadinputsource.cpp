/*
 * Serves qpdf's reads from one cached block, aligned to a multiple of kBlockSize and filled by
 * pread at an explicit offset. The descriptor's own file position is never used or moved.
 * m_position is the logical cursor: seek, rewind and unreadCh only move it. load fetches the block
 * covering the cursor when read or findAndSkipNextEOL reach for data. seek accepts positions past
 * the end, and reads from there return nothing.
 */
#include "preadinputsource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace {

constexpr qpdf_offset_t kBlockSize = 64 * 1024;

} // namespace

PreadInputSource::PreadInputSource(int descriptor, qpdf_offset_t size, std::string name)
    : m_descriptor(descriptor)
    , m_size(size)
    , m_name(std::move(name))
{
}

bool PreadInputSource::load(qpdf_offset_t offset)
{
    // False at or past the size ends the loops in read and findAndSkipNextEOL.
    if (offset < 0 || offset >= m_size)
        return false;
    if (m_blockStart >= 0 && offset >= m_blockStart && offset < m_blockStart + m_block.size())
        return true;
    // Example: offset 200000 gives start 196608, the third 65536-byte block. The last block of the
    // file is shorter: size minus start.
    const qpdf_offset_t start = offset - offset % kBlockSize;
    m_block.resize(static_cast<qsizetype>(std::min(kBlockSize, m_size - start)));
    qsizetype filled = 0;
    while (filled < m_block.size()) {
        const ssize_t got = pread(m_descriptor, m_block.data() + filled, static_cast<size_t>(m_block.size() - filled),
                                  start + filled);
        // pread may return fewer bytes than asked or be interrupted, so the loop retries until the
        // block is full.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // The block is marked empty so a partly filled buffer is never taken as cached data
            // after the throw.
            m_blockStart = -1;
            throw std::runtime_error(m_name + ": " + (got < 0 ? std::strerror(errno) : "the file became shorter while it was read"));
        }
        filled += got;
    }
    m_blockStart = start;
    return true;
}

qpdf_offset_t PreadInputSource::findAndSkipNextEOL()
{
    const auto isEol = [](char c) { return c == '\r' || c == '\n'; };
    // The end of the line, then past every line-end character after it.
    while (load(m_position) && !isEol(m_block.at(m_position - m_blockStart)))
        ++m_position;
    // A cursor already past the end reports the size as the line end.
    const qpdf_offset_t result = std::min(m_position, m_size);
    while (load(m_position) && isEol(m_block.at(m_position - m_blockStart)))
        ++m_position;
    m_position = std::min(m_position, m_size);
    return result;
}

void PreadInputSource::seek(qpdf_offset_t offset, int whence)
{
    qpdf_offset_t target = offset;
    if (whence == SEEK_END)
        target = m_size + offset;
    else if (whence == SEEK_CUR)
        target = m_position + offset;
    if (target < 0)
        throw std::runtime_error(m_name + ": seek before the beginning of the file");
    m_position = target;
}

size_t PreadInputSource::read(char *into, size_t length)
{
    // last_offset, kept by the InputSource base, records where this read began, clamped to the
    // size.
    last_offset = std::min(m_position, m_size);
    size_t done = 0;
    while (done < length && load(m_position)) {
        const qpdf_offset_t inBlock = m_position - m_blockStart;
        // Each copy stops at the end of the cached block; the loop then loads the next block.
        const size_t step = std::min(length - done, static_cast<size_t>(m_block.size() - inBlock));
        std::memcpy(into + done, m_block.constData() + inBlock, step);
        done += step;
        m_position += static_cast<qpdf_offset_t>(step);
    }
    return done;
}

void PreadInputSource::unreadCh(char)
{
    if (m_position > 0)
        --m_position;
}
