#pragma once

// Base of every engine object. The reference count is plain, not atomic:
// each object is used from one thread at a time.
class I_Plug
{
public:
    virtual bool InitInstance() = 0;
    virtual int AddRef() { return ++m_refCount; }
    virtual void Release();
    virtual int test() = 0;

    int refCount() const { return m_refCount; }

protected:
    I_Plug() = default;
    I_Plug(const I_Plug&) = delete;
    I_Plug& operator=(const I_Plug&) = delete;
    // Deleted through the owning module's delete function, never through I_Plug.
    ~I_Plug() = default;

    int m_refCount = 1;
};
