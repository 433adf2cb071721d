# Sources of imaging/ in the core library.
target_sources(tarnwick_core PRIVATE
)
