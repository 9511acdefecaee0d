// The graphics side of an asset (buffers of a mesh, a texture object, a framebuffer), made lazily by
// the GL renderer the first time the asset is drawn and released with the asset. Headless runs never
// make one, so assets stay plain data there.
//
// Assets may outlive the GL context (static shared pointers freed at exit), and a process may make
// more than one context (tests): a resource belongs to the context generation it was made in, and its
// destructor calls GL only while that context is alive (Owned()). The renderer remakes a resource from
// another generation instead of using it.
#pragma once
#include <cstdint>

namespace eng {

class GpuResource {
 public:
  virtual ~GpuResource() = default;
  uint32_t generation = contextGeneration;
  bool Owned() const { return contextAlive && generation == contextGeneration; }
  static inline bool contextAlive = false;        // set by the window while a GL context is current
  static inline uint32_t contextGeneration = 0;   // bumped by the window for every new context
};

}  // namespace eng
