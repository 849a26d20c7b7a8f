<?xml version="1.0" encoding="UTF-8"?>
<!-- One question's drawing: the screenshot and the result chart side by side
     below the figures; a picture without its file is left out. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"
    xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"
    xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
  <xsl:output method="xml" encoding="UTF-8" indent="yes" standalone="yes"/>
  <xsl:param name="QN" select="'0'"/>
  <!-- Each run builds its keys anew over the whole document, and there is one
       run per question: the question is found among the questions instead. -->

  <xsl:template name="picture">
    <xsl:param name="id"/>
    <xsl:param name="name"/>
    <xsl:param name="rel"/>
    <xsl:param name="cx"/>
    <xsl:param name="cy"/>
    <xdr:pic>
      <xdr:nvPicPr>
        <xdr:cNvPr id="{$id}" name="{$name}"/>
        <xdr:cNvPicPr><a:picLocks noChangeAspect="1"/></xdr:cNvPicPr>
      </xdr:nvPicPr>
      <xdr:blipFill>
        <a:blip r:embed="{$rel}"/>
        <a:stretch><a:fillRect/></a:stretch>
      </xdr:blipFill>
      <xdr:spPr>
        <a:xfrm><a:off x="0" y="0"/><a:ext cx="{$cx}" cy="{$cy}"/></a:xfrm>
        <a:prstGeom prst="rect"><a:avLst/></a:prstGeom>
      </xdr:spPr>
    </xdr:pic>
  </xsl:template>

  <xsl:template match="/">
    <xsl:variable name="q" select="/ROOT/SESSION/QUESTIONS/question[@id = concat('q', $QN)]"/>
    <xdr:wsDr>
      <xsl:if test="normalize-space($q/@file) != ''">
        <xdr:twoCellAnchor editAs="oneCell">
          <xdr:from><xdr:col>0</xdr:col><xdr:colOff>76200</xdr:colOff><xdr:row>13</xdr:row><xdr:rowOff>12700</xdr:rowOff></xdr:from>
          <xdr:to><xdr:col>4</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>31</xdr:row><xdr:rowOff>152400</xdr:rowOff></xdr:to>
          <xsl:call-template name="picture">
            <xsl:with-param name="id" select="2049"/>
            <xsl:with-param name="name" select="'Picture 1'"/>
            <xsl:with-param name="rel" select="'rId1'"/>
            <xsl:with-param name="cx" select="6781800"/>
            <xsl:with-param name="cy" select="3797300"/>
          </xsl:call-template>
          <xdr:clientData/>
        </xdr:twoCellAnchor>
      </xsl:if>
      <xsl:if test="normalize-space($q/@cFile) != ''">
        <xdr:twoCellAnchor editAs="oneCell">
          <xdr:from><xdr:col>4</xdr:col><xdr:colOff>120981</xdr:colOff><xdr:row>13</xdr:row><xdr:rowOff>12700</xdr:rowOff></xdr:from>
          <xdr:to><xdr:col>8</xdr:col><xdr:colOff>277800</xdr:colOff><xdr:row>31</xdr:row><xdr:rowOff>25400</xdr:rowOff></xdr:to>
          <xsl:call-template name="picture">
            <xsl:with-param name="id" select="2"/>
            <xsl:with-param name="name" select="'Picture 2'"/>
            <xsl:with-param name="rel" select="'rId2'"/>
            <xsl:with-param name="cx" select="5025672"/>
            <xsl:with-param name="cy" select="3670300"/>
          </xsl:call-template>
          <xdr:clientData/>
        </xdr:twoCellAnchor>
      </xsl:if>
    </xdr:wsDr>
  </xsl:template>
</xsl:stylesheet>
