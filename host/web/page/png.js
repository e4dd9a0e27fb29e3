// The canvas's own PNG encoder, for the module's screenshots and exports:
// 640x480 RGBA pixels in, the bytes of a PNG file out.
'use strict';

function norvaneEncodePng(pixels) {
  const scratch = document.createElement('canvas');
  scratch.width = 640;
  scratch.height = 480;
  const context = scratch.getContext('2d');
  const picture = context.createImageData(640, 480);
  picture.data.set(pixels);
  context.putImageData(picture, 0, 0);
  const text = atob(scratch.toDataURL('image/png').split(',')[1]);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}
