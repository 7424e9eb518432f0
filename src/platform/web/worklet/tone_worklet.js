// The audio worklet of the page: renders the PC speaker through the worklet's own small wasm
// module (tone_worklet.cpp), fed the stamped tones the page posts. It tells the page when the
// stream falls silent or sounds again, so that the page can suspend the audio context while
// nothing sounds; with capture on it also posts every block it renders.
class NumtrnTone extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const settings = options.processorOptions;
    const noop = () => 0;
    const imports = new Proxy({}, { get: () => noop });
    const instance = new WebAssembly.Instance(new WebAssembly.Module(settings.wasm), {
      env: imports,
      wasi_snapshot_preview1: imports,
    });
    this.tone = instance.exports;
    if (this.tone._initialize) this.tone._initialize();
    this.tone.numtrn_tone_start(sampleRate, settings.latencySamples);
    this.capture = settings.capture;
    this.silent = true;
    this.port.onmessage = (event) => {
      const words = event.data;
      const at = this.tone.numtrn_tone_words() >> 2;
      new Int32Array(this.tone.memory.buffer).set(words, at);
      this.tone.numtrn_tone_read(words.length, currentFrame);
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    const at = this.tone.numtrn_tone_render(out.length, currentFrame) >> 2;
    out.set(new Float32Array(this.tone.memory.buffer, at << 2, out.length));
    for (let channel = 1; channel < outputs[0].length; ++channel) outputs[0][channel].set(out);
    if (this.capture) this.port.postMessage({ block: out.slice() });
    const silent = this.tone.numtrn_tone_silent() !== 0;
    if (silent !== this.silent) {
      this.silent = silent;
      this.port.postMessage({ silent });
    }
    return true;
  }
}

registerProcessor('numtrn-tone', NumtrnTone);
