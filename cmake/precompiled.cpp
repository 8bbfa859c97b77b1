// The one source of marvessa_pch, the target that builds the shared precompiled header
// (cmake/MarvessaBuildSpeed.cmake); it compiles to nothing.
