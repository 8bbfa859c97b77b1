#pragma once

#include <qpdf/InputSource.hh>

#include <QByteArray>

#include <string>

// qpdf's input from an open file by pread through a cache of its own blocks. qpdf's own file
// input goes through stdio, which asks the kernel for the position (lseek) at nearly every
// token: on a scanned bid of five hundred pages, too large to read into memory, that was most of
// the time of stamping it as an incremental update. The file descriptor stays the caller's and
// must stay open while qpdf reads.
class PreadInputSource final : public InputSource
{
public:
    PreadInputSource(int descriptor, qpdf_offset_t size, std::string name);

    qpdf_offset_t findAndSkipNextEOL() override;
    std::string const &getName() const override { return m_name; }
    qpdf_offset_t tell() override { return m_position; }
    void seek(qpdf_offset_t offset, int whence) override;
    void rewind() override { m_position = 0; }
    size_t read(char *into, size_t length) override;
    void unreadCh(char) override;

private:
    // The cached block holding offset, loaded when needed; false at the end of the file.
    bool load(qpdf_offset_t offset);

    int m_descriptor;
    qpdf_offset_t m_size;
    std::string m_name;
    qpdf_offset_t m_position = 0;
    QByteArray m_block;
    qpdf_offset_t m_blockStart = -1;
};
