#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tallomir {

// An append-only list kept in chunks of kChunk entries: a list of a quarter
// million entries does not copy and fault in megabytes at once in the middle
// of a poll, as a vector doubling does; a growth copies one chunk at most.
// An entry in a full chunk never moves. The first chunk grows like a vector,
// so a short list costs no more than one, and shrink_to_fit() leaves the last
// chunk just as long as its entries, so the next push_back() moves those:
// hold an entry by its index, not by its address.
template <typename T>
class ChunkedList
{
public:
    static constexpr std::size_t kChunk = 512;

    void push_back(const T &value)
    {
        if (m_chunks.empty() || m_chunks.back().size() == kChunk) {
            m_chunks.emplace_back();
            if (m_chunks.size() > 1)
                m_chunks.back().reserve(kChunk);
        }
        m_chunks.back().push_back(value);
        ++m_size;
    }

    T &operator[](std::size_t i) { return m_chunks[i / kChunk][i % kChunk]; }
    const T &operator[](std::size_t i) const { return m_chunks[i / kChunk][i % kChunk]; }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    void clear()
    {
        m_chunks.clear();
        m_size = 0;
    }

    // Gives back the room the last chunk and the chunk index grew beyond
    // their entries.
    void shrink_to_fit()
    {
        if (!m_chunks.empty())
            m_chunks.back().shrink_to_fit();
        m_chunks.shrink_to_fit();
    }

    // Calls f on every entry, oldest first.
    template <typename F>
    void forEach(F &&f) const
    {
        for (const std::vector<T> &chunk : m_chunks)
            for (const T &value : chunk)
                f(value);
    }

    void swap(ChunkedList &other) noexcept
    {
        m_chunks.swap(other.m_chunks);
        std::swap(m_size, other.m_size);
    }

private:
    std::vector<std::vector<T>> m_chunks;
    std::size_t m_size = 0;
};

} // namespace tallomir
