// The device pixel ratio as SDL reads it to size the canvas's backing store (at the window's
// creation and at each resize). Module.wingleBackingLimit, when the game sets it, is the most
// pixels the backing store may hold: the ratio is lowered to fit the canvas's CSS size into it,
// so the picture keeps its aspect and its place on the page, and taps still map through SDL's
// CSS coordinates.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var limit = Module['wingleBackingLimit'];
    var canvas = Module['canvas'];
    if (!limit || !canvas || !canvas.clientWidth || !canvas.clientHeight) return ratio;
    return Math.min(ratio, Math.sqrt(limit / (canvas.clientWidth * canvas.clientHeight)));
  },
});
