// Anchor of the platform library.
namespace tavrin::platform {}
