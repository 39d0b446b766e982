#pragma once

#include <cassert>

// Holds the one engine object of a bridge. Releasing is the owner's explicit
// step (the object may need stopping first), so the holder never releases.
template <class T> class plug_auto_ptr
{
public:
    plug_auto_ptr() = default;
    explicit plug_auto_ptr(T* p) : m_p(p) {}
    plug_auto_ptr(const plug_auto_ptr&) = delete;
    plug_auto_ptr& operator=(const plug_auto_ptr&) = delete;

    void reset(T* p)
    {
        assert(!m_p || !p);
        m_p = p;
    }
    T* get() const { return m_p; }
    T* operator->() const
    {
        assert(m_p);
        return m_p;
    }
    explicit operator bool() const { return m_p != nullptr; }

    // Releases the object and empties the holder.
    void release()
    {
        if (m_p) {
            T* p = m_p;
            m_p = nullptr;
            p->Release();
        }
    }

private:
    T* m_p = nullptr;
};
