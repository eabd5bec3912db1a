// The program's pictures are compiled into this library as Qt resources.
namespace corvane::resources {
int libraryVersion() { return 1; }
} // namespace corvane::resources
