// Object file for an area of the core that has no code of its own yet.
namespace quantora {
void EmptyAreaAnchor() {}
} // namespace quantora
