# The latency anchor for DOSBox: a DOS .COM program that, at each retrace, reads the mouse
# (int 33h AX = 3) and draws a white 8 x 8 box where it points, in mode 13h. A key ends it.
# Built by bench/latency.sh: as --32, then ld -Ttext 0x100 --oformat binary.
        .code16
        .intel_syntax noprefix
        .globl _start
_start:
        mov ax, 0x13
        int 0x10
        xor ax, ax
        int 0x33
        mov ax, 0xA000
        mov es, ax
        xor si, si              # where the box was
frame:
        mov dx, 0x3DA
1:      in al, dx               # out of a retrace, then into the next one
        test al, 8
        jnz 1b
2:      in al, dx
        test al, 8
        jz 2b
        mov ax, 3
        int 0x33                # CX = x (0..639), DX = y
        shr cx, 1
        cmp cx, 311
        jbe 3f
        mov cx, 311
3:      cmp dx, 191
        jbe 4f
        mov dx, 191
4:      mov ax, 320
        mul dx
        add ax, cx
        mov bx, ax
        mov di, si
        xor al, al
        call box
        mov di, bx
        mov al, 15
        call box
        mov si, bx
        mov ah, 1
        int 0x16
        jz frame
        xor ah, ah
        int 0x16
        mov ax, 3
        int 0x10
        int 0x20
box:                            # an 8 x 8 box of colour AL at ES:DI
        mov dx, 8
5:      mov cx, 8
        rep stosb
        add di, 312
        dec dx
        jnz 5b
        ret
